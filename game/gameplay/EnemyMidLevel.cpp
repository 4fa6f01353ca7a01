/*
 * Runs the fight with the halfway boss. Each tap plays a reaction and lowers the hit points
 * through a single setter, which reports the new value and, at zero or below, starts the fly-up
 * and releases the player. The blast follows from a coroutine.
 */
#include "game/gameplay/EnemyMidLevel.h"

#include "eng/physics/Collider.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/Player.h"
#include "game/services/ABManager.h"

namespace game {

void EnemyMidLevel::OnCreate() {
    isTrueEnemy = false;
    currentHps = Hps;
}

// Replaces the base start without calling it, so this boss does not register itself as the battle
// manager's enemy. Set-up runs even after it is switched off.
void EnemyMidLevel::OnStart() {
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->BossMidLevel()) gameObject()->SetActive(false);
    Init();
    SetCollider();
}

void EnemyMidLevel::OnTriggerEnter(eng::Collider*) {}

void EnemyMidLevel::InitiateFight() {
    if (BattleManager* battle = BattleManager::Instance()) battle->ReportMidBossFightStarted();
    TriggleIdleFightAnimation();
    for (eng::Collider* collider : gameObject()->GetComponents<eng::Collider>()) collider->SetEnabled(false);
}

void EnemyMidLevel::GetHitByPlayer() {
    TriggerRandomAttackedAnimation();
    SetCurrentHps(currentHps - 1);
}

void EnemyMidLevel::SetCurrentHps(int hps) {
    currentHps = hps;
    if (BattleManager* battle = BattleManager::Instance()) battle->ReportMidBossHps(currentHps, Hps);
    // Checked after the report, so the bar also receives the final value.
    if (currentHps > 0) return;
    BossFlyingAway();
    if (Player* player = Player::Instance()) player->MidBossDefeated();
}

void EnemyMidLevel::BossFlyingAway() {
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("FlyUp");
    if (BattleManager* battle = BattleManager::Instance()) battle->ReportMidBossFlewAway();
    StartRoutine(BlastLater());
}

eng::Coroutine EnemyMidLevel::BlastLater() {
    co_yield eng::WaitForSeconds{kBlastDelay};
    PlayBlastVfx();
}

void EnemyMidLevel::PlayBlastVfx() {
    if (eng::ParticleSystem* vfx = blastVfx.Get()) vfx->Play();
}

}  // namespace game
