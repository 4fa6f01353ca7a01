/*
 * Plays out the end of a level. The push and the fight run as routines on the player: they halt
 * the runner, wait for a possible interstitial, then test whether the level hero has all its
 * pieces. A full hero goes on to the tap charge, the punching machine or the battle; an incomplete
 * one goes through LoseRound. Victory and chest finishes act at once, without the wait. Results
 * are delivered through ReportResult, after a delay and only if they have not been outdated
 * meanwhile.
 */
#include "game/gameplay/PlayerFinishes.h"

#include <algorithm>

#include "eng/tween/Tweens.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/BoosterEffects.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/TrailEffects.h"
#include "game/records/GameConfiguration.h"
#include "game/records/HeroData.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

using namespace player_lookups;

namespace {

// The number of enabled pieces the level hero needs to count as complete; with 5 the round is
// lost.
constexpr int kFullHeroSlots = 6;
constexpr float kChargeSpeedCityDivisor = 1.75f;
constexpr float kChargeSpeedPerUpgrade = 0.1f;

}  // namespace

// Shares finishRoutine_ with StartFight, so one handle covers whichever ending is under way and
// Stop can end either. The marker travels as a handle because the routine outlives the contact.
void PlayerFinishes::StartPushingTheBoss(eng::GameObject* finish) {
    RestartRoutine(player_, finishRoutine_, FinishWithPushingTheBoss(eng::Handle<eng::GameObject>(finish)));
}

void PlayerFinishes::StartFight(eng::GameObject* finish, bool punchingMachine) {
    RestartRoutine(player_, finishRoutine_, FinishWithFight(eng::Handle<eng::GameObject>(finish), punchingMachine));
}

void PlayerFinishes::Stop() {
    player_.StopRoutine(finishRoutine_);
    finishRoutine_ = {};
}

// Leaves the runner still and without input, so callers must give the input back themselves. With
// the switch off it finishes straight away. Otherwise it announces the interstitial first and then
// polls once per frame, going on as soon as the callback answers false; if no callback is set
// there is no wait.
eng::Coroutine PlayerFinishes::WaitForBeforeEndFightInterstitial() {
    player_.SetMovementVelocity({});
    player_.ToogleSidewaysMovement(false);
    player_.ToggleInput(false);
    if (!Switch(&ABManager::IsBeforeEndFight)) co_return;
    player_.ReportEndFightInterstitialDue();
    while (player_.endFightInterstitialPlaying && player_.endFightInterstitialPlaying())
        co_yield eng::WaitForEndOfFrame{};
}

eng::Coroutine PlayerFinishes::FinishWithPushingTheBoss(eng::Handle<eng::GameObject> finish) {
    co_yield WaitForBeforeEndFightInterstitial();
    // Resolved only after the wait, during which the marker may have been destroyed; in that case
    // the ending is dropped.
    eng::GameObject* marker = finish.Get();
    if (!marker) co_return;
    player_.ToggleInput(true);
    player_.TweenPlayerPositionTo(marker->transform()->position() + marker->transform()->forward() * 1.5f, 0.15f);
    player_.ToogleSidewaysMovement(false);
    // Only pieces of the level's own hero count, so pieces worn from other heroes do not help.
    if (static_cast<int>(player_.enabledBodyParts[LevelHeroId()].size()) == kFullHeroSlots) {
        SelectAttackAnimation();
        TriggerFullCostumeEffects();
    } else {
        if (Level* level = CurrentLevel())
            if (Enemy* boss = level->CurrentLevelEnemy()) boss->FinishEnemy(false, false);
        LoseRound();
    }
}

// The hero's record chooses the animation, and a value without a case triggers none. The boosters
// are chosen by the hero's id instead, so they fire even when the record or the animator is
// absent.
void PlayerFinishes::SelectAttackAnimation() {
    const HeroData* hero = LevelHero();
    PlayerAnimation* anim = player_.refs.playerAnimation.Get();
    if (hero && anim) {
        switch (hero->attackAnimation) {
            case AttackAnimations::Fly:
                anim->TriggerFlyAnimation(true);
                break;
            case AttackAnimations::Charge:
                anim->TriggerChargeAnimation(true);
                break;
            case AttackAnimations::Kick:
                anim->TriggerKickAnimation();
                break;
            case AttackAnimations::TendrixKick:
                anim->TriggerTendrixKickAnimation();
                break;
            case AttackAnimations::OmbraxCharge:
                anim->TriggerOmbraxChargeAnimation();
                break;
            case AttackAnimations::DuskelKick:
                anim->TriggerDuskelKickAnimation();
                break;
            case AttackAnimations::RavikKick:
                anim->TriggerRavikKickAnimation();
                break;
            case AttackAnimations::ZephrinDash:
                anim->TriggerZephrinDashAnimation();
                break;
            case AttackAnimations::GrinzoKick:
                anim->TriggerGrinzoKickAnimation();
                break;
        }
    }
    const Characters id = LevelHeroId();
    if (id == Characters::Vexmoor || id == Characters::Cogrim)
        if (BoosterEffects* b = player_.refs.boosters.Get()) b->ActivateBoosters();
}

// Starts the tap charge and sets the runner's speed for it. The speed is written after StartTap
// and replaces whatever forwardSpeed held on arrival.
void PlayerFinishes::TriggerFullCostumeEffects() {
    if (PlayerFinishTap* tap = PlayerFinishTap::Instance()) tap->StartTap();
    ShowCamera(&Cameras::finishCamera, true);
    player_.enforceLimmit = false;
    if (RunnerSpeeds* speeds = Speeds()) {
        const ABManager* ab = AB();
        // The charge runs the way the runner travels.
        const float sign = speeds->forwardFlySpeed < 0 ? -1.0f : 1.0f;
        float speed = sign * (ab ? ab->BetterEolSpeed() : 0.0f);
        if (ab && ab->CityBuilder()) {
            float upgrade = 0;
            if (UpgradesManager* upgrades = UpgradesManager::Instance()) {
                const PowerUpgrade* power = upgrades->powerUpgrade();
                const WallsUpgrade* walls = upgrades->wallsUpgrade();
                // The weaker of the two upgrades counts, so raising just one of them stops helping
                // once it passes the other. If either is absent the bonus stays 0.
                if (power && walls) upgrade = std::min(power->Power(), walls->WallsCount());
            }
            // With a speed of 17.5, power 6 and walls 4, this gives 17.5 / 1.75 * 1.4 = 14. The
            // divisor is made up for at an upgrade of 7.5, beyond which the city charge is the
            // faster one.
            speed = speed / kChargeSpeedCityDivisor * (1.0f + kChargeSpeedPerUpgrade * upgrade);
        }
        speeds->forwardSpeed = speed;
    }
    Play(player_.refs.transformFeedback);
}

// Has three outcomes: an incomplete hero loses at the marker, the punching machine takes over with
// input off, or the player enters the Fighting phase against the boss.
eng::Coroutine PlayerFinishes::FinishWithFight(eng::Handle<eng::GameObject> finish, bool punchingMachine) {
    co_yield WaitForBeforeEndFightInterstitial();
    eng::GameObject* marker = finish.Get();
    if (!marker) co_return;
    player_.ToggleInput(true);
    if (static_cast<int>(player_.enabledBodyParts[LevelHeroId()].size()) != kFullHeroSlots) {
        player_.TweenPlayerPositionTo(marker->transform()->position(), 0.1f);
        // The boss is told before LoseRound starts the runner's own losing sequence.
        if (Level* level = CurrentLevel())
            if (Enemy* boss = level->CurrentLevelEnemy()) boss->FinishEnemy(false, false);
        LoseRound();
        co_return;
    }
    player_.SetMovementVelocity({});
    player_.TweenPlayerPositionTo(marker->transform()->position() + marker->transform()->forward() * 2.5f, 0.1f);
    if (punchingMachine) {
        player_.ToogleSidewaysMovement(false);
        // Input was given back after the interstitial wait, so it has to be taken away again for
        // the machine.
        player_.ToggleInput(false);
        ShowCamera(&Cameras::punchingMachineCamera, true);
        if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerPunchingMachine();
        if (PunchingMachineManager* machine = PunchingMachineManager::Instance()) machine->StartPunchingMachine();
        co_return;
    }
    // Reached only by a full hero without the punching machine; the machine's path returns earlier
    // and leaves the player's phase alone.
    player_.ChangeState(EPlayerPhase::Fighting);
    ShowCamera(&Cameras::fightCamera, true);
    if (BattleManager* battle = BattleManager::Instance())
        if (Enemy* boss = battle->enemy.Get()) boss->TriggleIdleFightAnimation();
}

// Uses the marker directly, since nothing here waits. The runner is moved 2 units past it before
// the pieces are counted, so a losing runner trips there too.
void PlayerFinishes::FinishWithVictory(eng::GameObject* finish) {
    player_.TweenPlayerPositionTo(finish->transform()->position() + finish->transform()->forward() * 2.0f, 0.15f);
    player_.ToogleSidewaysMovement(false);
    if (static_cast<int>(player_.enabledBodyParts[LevelHeroId()].size()) != kFullHeroSlots) {
        LoseRound();
        return;
    }
    player_.ToggleInput(false);
    player_.SetMovementVelocity({});
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerVictoryAnimation();
    ShowCamera(&Cameras::finishCamera, true);
    const GameConfiguration* config = Config();
    player_.FinishGame(true, config ? config->winScreenDelay : 0.0f);
}

// Does not count pieces: the fight starts whatever the runner is wearing.
void PlayerFinishes::FinishWithChestFight(eng::GameObject* finish) {
    player_.SetMovementVelocity({});
    player_.TweenPlayerPositionTo(finish->transform()->position() + finish->transform()->forward() * 2.5f, 0.1f);
    player_.ChangeState(EPlayerPhase::Fighting);
    ShowCamera(&Cameras::fightCamera, true);
    if (BattleManager* battle = BattleManager::Instance())
        if (Enemy* boss = battle->enemy.Get()) boss->TriggleIdleFightAnimation();
}

// The common losing sequence for an incomplete hero at a finish. It leaves the boss alone, so
// callers that have one to inform do so first. Without a configuration the lose screen comes with
// no delay.
void PlayerFinishes::LoseRound() {
    player_.lost = true;
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerTripAnimation();
    player_.ToggleInput(false);
    player_.SetMovementVelocity({});
    ShowCamera(&Cameras::failCamera, true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnGameOverMoment(GameOverMoment::During_EOL);
    const GameConfiguration* config = Config();
    player_.FinishGame(false, config ? config->loseScreenDelay : 0.0f);
}

// The counter is copied when the report is scheduled and compared when it fires. If it was 3 at
// scheduling and is 4 after the delay, the report is dropped, so a result from an abandoned run
// does not reach the new one.
void PlayerFinishes::ReportResult(bool won, float delay, bool offerRevive) {
    const int generation = resultGeneration_;
    eng::Tweens::DelayedCall(delay, [this, generation, won, offerRevive] {
        if (generation != resultGeneration_) return;
        // The level hears of both outcomes; the loss report, with its revive offer, follows only
        // when the round was not won.
        if (Level* level = CurrentLevel()) level->OnLevelCompleted(won);
        if (won) return;
        player_.ReportLoss(offerRevive);
    }).SetTarget(&player_);
}

// Ends the motion of the push but not the game: it sets the finished flag and leaves the result to
// WinGame.
void PlayerFinishes::StopWallPush() {
    if (BoosterEffects* b = player_.refs.boosters.Get()) b->DeactivateBoosters();
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerLandingAnimation();
    if (TrailEffects* t = player_.refs.trailEffect.Get()) t->DeactivateTrail();
    player_.ToggleInput(false);
    player_.finished = true;
}

// Schedules the win without playing an animation; TriggerWinAnim is separate, so a caller wanting
// both must call both.
void PlayerFinishes::WinGame() {
    const GameConfiguration* config = Config();
    player_.FinishGame(true, config ? config->winScreenDelay : 0.0f);
}

void PlayerFinishes::TriggerWinAnim() {
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerWinFightAnimation();
}

}  // namespace game
