/*
 * Halts the runner at a mid-level boss and sends it on after the boss is down. Start saves the
 * velocity, takes away control and opens the fight, Hit passes each tap to the boss, and Defeated
 * starts the pause after which CanRunAgain gives back what Start took.
 */
#include "game/gameplay/PlayerMidBossStop.h"

#include "game/gameplay/EnemyMidLevel.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/services/ABManager.h"

namespace game {

using namespace player_lookups;

namespace {

constexpr float kMidBossPause = 2.0f;

}  // namespace

void PlayerMidBossStop::Start(eng::GameObject* boss) {
    Player& p = player_;
    if (Switch(&ABManager::IsBeforeMidLevelBoss)) p.ReportMidBossInterstitialDue();
    // Saved before the next line clears it; otherwise the runner would get zero back.
    speedWhenMidBoss_ = p.MovementVelocity();
    p.SetMovementVelocity({});
    p.ToogleSidewaysMovement(false);
    p.ToggleInput(false);
    if (PlayerAnimation* anim = p.refs.playerAnimation.Get()) anim->TriggerFightIdleAnimation();
    // The runner stands 2.5 units in front of the boss, on the side it faces.
    p.TweenPlayerPositionTo(boss->transform()->position() + boss->transform()->forward() * 2.5f, 0.1f);
    midBoss_ = boss->GetComponent<EnemyMidLevel>();
    if (EnemyMidLevel* enemy = midBoss_.Get()) enemy->InitiateFight();
    p.fightingMidLevelBoss = true;
}

void PlayerMidBossStop::Hit() {
    player_.RandomAttackAnimationPicker();
    if (EnemyMidLevel* enemy = midBoss_.Get()) enemy->GetHitByPlayer();
    Haptic(HapticType::MediumImpact);
}

void PlayerMidBossStop::Defeated() {
    // Cleared at once, so taps during the pause no longer strike the beaten boss.
    player_.fightingMidLevelBoss = false;
    RestartRoutine(player_, canRunAgainRoutine_, CanRunAgain());
}

void PlayerMidBossStop::Stop() {
    player_.StopRoutine(canRunAgainRoutine_);
    canRunAgainRoutine_ = {};
    // A fight cut short by a restart must not take the next run's taps.
    player_.fightingMidLevelBoss = false;
}

EnemyMidLevel* PlayerMidBossStop::Boss() const { return midBoss_.Get(); }

eng::Coroutine PlayerMidBossStop::CanRunAgain() {
    co_yield eng::WaitForSeconds{kMidBossPause};
    player_.SetMovementVelocity(speedWhenMidBoss_);
    player_.ToogleSidewaysMovement(true);
    player_.ToggleInput(true);
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) anim->TriggerRunAnimation();
}

}  // namespace game
