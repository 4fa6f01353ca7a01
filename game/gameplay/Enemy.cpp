#include "game/gameplay/Enemy.h"

#include "eng/anim/Animator.h"
#include "eng/scene/GameObject.h"

namespace game {

namespace {

void Fire(const eng::Component& boss, const char* trigger) {
    if (eng::Animator* animator = boss.gameObject()->GetComponentInChildren<eng::Animator>(true))
        animator->SetTrigger(trigger);
}

}  // namespace

void Enemy::OnStart() {}

void Enemy::OnTriggerEnter(eng::Collider*) {}

void Enemy::Init() { ++initCount; }

void Enemy::SetCollider() {}

void Enemy::FinishEnemy(bool isFinished, bool setRagdoll) {
    if (!isFinished) {
        ++punches;
        Fire(*this, "Punch");
        return;
    }
    finishedWithRagdoll = setRagdoll;
    if (!setRagdoll) Fire(*this, "Die");
}

void Enemy::TriggleIdleFightAnimation() {
    ++idleFightAnimations;
    Fire(*this, "FightIdle");
}

void Enemy::TriggleKnockOutAnimation() {}

void Enemy::KnockBoss() {}

void Enemy::TriggerRandomAttackedAnimation() {}

eng::Coroutine Enemy::MoveBossToShakingWallAndWin() { co_return; }

eng::Coroutine Enemy::MixBossEjectCameraFromEnemyDistance(int) { co_return; }

}  // namespace game
