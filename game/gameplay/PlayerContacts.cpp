/*
 * Reacts to what the runner touches on the track. OnContact finds the first table row with the
 * object's tag, banks the keys if the row asks for it, then calls the row's handler. Finish,
 * mid-boss and pickup handlers hand over to the collaborators passed in at construction, while
 * hits, jumps and falls are carried out here on the Player. Several of these paths write the one
 * shared RunnerSpeeds::forwardSpeed, some of them after a delay, so a change to one must be
 * checked against the others. Some contacts work in pairs: what a jump or fall trigger switches
 * on, OnFallDone switches off.
 */
#include "game/gameplay/PlayerContacts.h"

#include <algorithm>

#include "eng/core/Time.h"
#include "eng/physics/Rigidbody.h"
#include "eng/tween/Tweens.h"
#include "game/economy/PlayerKeys.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerFinishes.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/PlayerMidBossStop.h"
#include "game/gameplay/PlayerPickups.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/WallGameplay.h"
#include "game/kit/ObjectPooler.h"
#include "game/kit/TagManager.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

using namespace player_lookups;

namespace {

// Both are seconds and run one after the other: a slow-down eases for 0.15, holds for 0.5, and so
// ends about 0.65 after the hit.
constexpr float kSlowDownTime = 0.15f;
constexpr float kSlowDownWait = 0.5f;
constexpr float kJumpSpeedTime = 0.5f;

}  // namespace

// The finish markers bank the level's keys, and so does "Wall": the boss, carried ahead of the runner, meets the
// walls of the row first and its contacts reach the runner too.
const PlayerContacts::Row PlayerContacts::kTable[] = {
    {TagManager::MID_LEVEL_BOSS, false, &PlayerContacts::OnMidLevelBoss},
    {TagManager::FINISH_TAG, true, &PlayerContacts::OnFinishLine},
    {TagManager::FINISH_FIGHT_TAG, true, &PlayerContacts::OnFinishFight},
    {TagManager::FINISH_VICTORY_TAG, true, &PlayerContacts::OnFinishVictory},
    {TagManager::FINISH_BONUS, true, &PlayerContacts::OnFinishChest},
    {TagManager::FINISH_NO_HERO, true, &PlayerContacts::OnFinishChest},
    {TagManager::ROCKET_TAG, false, &PlayerContacts::OnRocket},
    {TagManager::WALL_TAG, true, &PlayerContacts::OnWall},
    {TagManager::WALL_GAMEPLAY_TAG, false, &PlayerContacts::OnWallGameplay},
    {TagManager::OBSTACLE_TAG, false, &PlayerContacts::OnObstacle},
    {TagManager::LASER_TAG, false, &PlayerContacts::OnLaser},
    {TagManager::BODYPART_TAG, false, &PlayerContacts::OnBodyPart},
    {TagManager::VERTICAL_JUMP_TAG, false, &PlayerContacts::OnVerticalJump},
    {TagManager::FALL_JUMP_TAG, false, &PlayerContacts::OnFallJump},
    {TagManager::STARTFALLINGTODEATH_TAG, false, &PlayerContacts::OnStartFallingToDeath},
    {TagManager::FALLINGTODEATH_TAG, false, &PlayerContacts::OnFallingToDeath},
    {TagManager::FALL_DONE_TAG, false, &PlayerContacts::OnFallDone},
    {TagManager::GO_UP_TAG, false, &PlayerContacts::OnGoUp},
};

void PlayerContacts::OnContact(eng::GameObject* other) {
    const std::string_view tag = other->tag();
    // string_view compares characters, not addresses, and the search stops at the first match, so
    // a second row with the same tag would never be reached.
    const auto row = std::find_if(std::begin(kTable), std::end(kTable), [tag](const Row& r) { return r.tag == tag; });
    if (row == std::end(kTable)) return;
    // Banking comes before the handler and does not depend on what the handler then decides.
    if (row->banksKeys) BankKeys();
    (this->*row->handle)(other);
}

// Can run several times in one level, since each finish marker and each "Wall" contact leads here.
// Without a wallet nothing is banked and the handler still runs.
void PlayerContacts::BankKeys() {
    PlayerKeys* keys = PlayerKeys::Instance();
    if (!keys) return;
    // The wallet's own banking, so that it is traced as every banking is.
    keys->FinaliseKeysForLevel();
}

// ---- Finishes and the mid-level boss, none of them while the run is being set up ----

void PlayerContacts::OnMidLevelBoss(eng::GameObject* other) {
    if (!player_.IsResetting()) midBoss_.Start(other);
}

// The experiment switch picks the ending: on, the fight routine with the punching machine; off,
// the tap charge that pushes the boss through the walls.
void PlayerContacts::OnFinishLine(eng::GameObject* other) {
    if (player_.IsResetting()) return;
    if (Switch(&ABManager::PunchingMachineInsteadOfBoss))
        finishes_.StartFight(other, true);
    else
        finishes_.StartPushingTheBoss(other);
}

// False selects the battle with the boss, not the punching machine.
void PlayerContacts::OnFinishFight(eng::GameObject* other) {
    if (!player_.IsResetting()) finishes_.StartFight(other, false);
}

void PlayerContacts::OnFinishVictory(eng::GameObject* other) {
    if (!player_.IsResetting()) finishes_.FinishWithVictory(other);
}

void PlayerContacts::OnFinishChest(eng::GameObject* other) {
    if (!player_.IsResetting()) finishes_.FinishWithChestFight(other);
}

// ---- Hits ----

void PlayerContacts::OnRocket(eng::GameObject* other) {
    player_._shouldResetToOriginalSpeedAfterHit = true;
    OneShot(SoundContext::ObstacleRocket, SoundType::Obstacle_Rocket_Hit);
    if (ObjectPooler* pools = ObjectPooler::Instance())
        if (eng::GameObject* blast = pools->SpawnFromPool(PooledObjectTag::RocketExplosionVfx)) {
            // The pooled blast is placed before it is activated, so it never shows at the spot of
            // its last use.
            blast->transform()->SetPosition(other->transform()->position());
            blast->SetActive(true);
        }
    // An assembled hero shrugs the rocket off: no hit is reported and no speed is lost, though the
    // blast and the sound still play. HitObstacle differs, as it reports the hit for a hero too.
    if (!player_.isHero) {
        player_.ReportHit();
        WrongPartSpeedDecay();
    }
    // Comes last because the blast takes its position from this object.
    other->SetActive(false);
}

// Empty on purpose: the row exists for its key banking, and OnContact calls the handler without a
// null test, so the table needs a real function here.
void PlayerContacts::OnWall(eng::GameObject*) {}

void PlayerContacts::OnWallGameplay(eng::GameObject* other) {
    // The wall component is looked up through the parents, so a collider on a child piece also
    // breaks the wall. The sound plays even when no wall is found.
    if (WallGameplay* wall = other->GetComponentInParent<WallGameplay>()) wall->Destruction();
    OneShot(SoundContext::EndLevel, SoundType::End_WallBreak);
}

void PlayerContacts::OnObstacle(eng::GameObject*) { HitObstacle(false); }

void PlayerContacts::OnLaser(eng::GameObject*) { HitObstacle(true); }

// The hit is reported for everyone, but the sound and the slow-down are for a runner who is not
// yet a hero. The laser has its own sound only while NewSfx is on; otherwise it shares the general
// damage sound.
void PlayerContacts::HitObstacle(bool laser) {
    player_._shouldResetToOriginalSpeedAfterHit = true;
    player_.ReportHit();
    if (!player_.isHero) {
        const bool laserSound = laser && Switch(&ABManager::NewSfx);
        OneShot(SoundContext::ObstacleGeneral, laserSound ? SoundType::Obstacle_Laser_Hit : SoundType::Obstacle_Damage);
        WrongPartSpeedDecay();
    }
}

// Works in three stages: a tween eases forwardSpeed to wrongBodyPartSpeedDecay, a delayed call
// holds it there, and the last callback clears speedLerpEffect and has the player re-check the
// hero.
void PlayerContacts::WrongPartSpeedDecay() {
    player_.speedLerpEffect = true;
    Haptic(HapticType::MediumImpact);
    Play(player_.refs.wrongPartFeedback);
    RunnerSpeeds* speeds = Speeds();
    if (!speeds) return;
    // The tween outlives this call, so its lambdas hold a handle instead of the raw pointer: once
    // the speeds object is gone, the getter gives 0 and the setter does nothing.
    eng::Handle<RunnerSpeeds> live(speeds);
    eng::Tweens::To([live] { return live ? live->forwardSpeed : 0.0f; },
                    [live](float v) {
                        if (RunnerSpeeds* s = live.Get()) s->forwardSpeed = v;
                    },
                    speeds->wrongBodyPartSpeedDecay, kSlowDownTime)
        .SetTarget(player_.gameObject())
        .OnComplete([this] {
            eng::Tweens::DelayedCall(kSlowDownWait, [this] {
                player_.speedLerpEffect = false;
                // Looked up afresh, because the scene and the hero state can change during the
                // wait. A hero goes straight to fly speed; for anyone else this line leaves the
                // speed alone.
                if (RunnerSpeeds* s = Speeds(); s && player_.isHero) s->forwardSpeed = s->forwardFlySpeed;
                player_.CheckHero();
            }).SetTarget(&player_);
        });
}

// ---- Pickups ----

void PlayerContacts::OnBodyPart(eng::GameObject* other) { pickups_.CollectBodyPart(other); }

// ---- Jumps and falls ----

void PlayerContacts::OnVerticalJump(eng::GameObject*) {
    OneShot(SoundContext::Gameplay, SoundType::Hero_JumpHorz);
    RestartRoutine(player_, jumpRoutine_, JumpSpeed());
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerVerticalJumpAnimation();
}

// Lends the runner fly speed for half a second, then puts back the speed found at the start. With
// a forwardSpeed of 8 and a forwardFlySpeed of 12, it goes 8, 12, then 8 again.
eng::Coroutine PlayerContacts::JumpSpeed() {
    player_.isJumping = true;
    RunnerSpeeds* speeds = Speeds();
    const float remembered = speeds ? speeds->forwardSpeed : 0.0f;
    if (speeds) speeds->forwardSpeed = speeds->forwardFlySpeed;
    co_yield eng::WaitForSeconds{kJumpSpeedTime};
    player_.isJumping = false;
    // Fetched again rather than reusing the pointer from before the wait, which may no longer be
    // valid.
    if (RunnerSpeeds* s = Speeds()) s->forwardSpeed = remembered;
}

// A routine stopped in its wait does not reach the lines after it, so isJumping and forwardSpeed
// keep their present values until other code sets them.
void PlayerContacts::Stop() {
    player_.StopRoutine(jumpRoutine_);
    jumpRoutine_ = {};
}

void PlayerContacts::OnFallJump(eng::GameObject*) {
    OneShot(SoundContext::Gameplay, SoundType::Hero_Jump);
    // Stays on until OnFallDone turns it off.
    ShowCamera(&Cameras::jumpDownCamera, true);
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerFallJumpAnimation(true);
}

// Takes control away and starts the fall animation, but does not end the run; that is left to the
// contact handled by OnFallingToDeath.
void PlayerContacts::OnStartFallingToDeath(eng::GameObject*) {
    player_.isJumping = true;
    player_.ToggleInput(false);
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerFallToDeathAnimation();
}

void PlayerContacts::OnFallingToDeath(eng::GameObject*) {
    // Counted as a loss before the end of the level, unlike the losses at a finish, which
    // PlayerFinishes reports as During_EOL.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnGameOverMoment(GameOverMoment::Before_EOL);
    const GameConfiguration* config = Config();
    player_.FinishGame(false, config ? config->loseScreenDelay : 0.0f);
}

// Landing closes both OnFallJump and OnGoUp. It does not know which one came before, so it clears
// both animations and both cameras, and returns the input that OnGoUp took.
void PlayerContacts::OnFallDone(eng::GameObject*) {
    Play(player_.refs.landFeedback);
    OneShot(SoundContext::Gameplay, SoundType::Hero_Land);
    Haptic(HapticType::HeavyImpact);
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) {
        anim->TriggerFallJumpAnimation(false);
        anim->TriggerUpAnimation(false);
    }
    ShowCamera(&Cameras::jumpDownCamera, false);
    ShowCamera(&Cameras::jumpUpCamera, false);
    player_.ToggleInput(true);
    // OnGoUp may have dropped a hero to normal speed, so fly speed is set again here.
    if (RunnerSpeeds* speeds = Speeds(); speeds && player_.isHero) speeds->forwardSpeed = speeds->forwardFlySpeed;
}

void PlayerContacts::OnGoUp(eng::GameObject*) {
    Play(player_.refs.jumpupFeedback);
    ShowCamera(&Cameras::jumpUpCamera, true);
    OneShot(SoundContext::Gameplay, SoundType::Hero_Jump);
    // While speed grows with collected parts, the present speed is kept so that the gain is not
    // lost.
    if (RunnerSpeeds* speeds = Speeds(); speeds && !Switch(&ABManager::ShouldIncreaseSpeedWithPartCollection))
        speeds->forwardSpeed = speeds->normalSpeed;
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerUpAnimation(true);
    player_.ToggleInput(false);
    // Aims the jump at a height of 2 whatever height the pad is met at.
    const float y = player_.transform()->position().y;
    const GameConfiguration* config = Config();
    // The impulse shrinks as the pad gets higher: at y 0.5 the factor is 1.5, at y 2 it is 0, and
    // above that it turns negative and pushes down. With a jumpForce of 100 and a step of 0.02, y
    // 0.5 gives 3.
    if (player_.refs.rb && config)
        player_.refs.rb->AddForce({0, (2.0f - y) * config->jumpForce * eng::Time::FixedDeltaTime(), 0},
                                  eng::ForceMode::Impulse);
}

}  // namespace game
