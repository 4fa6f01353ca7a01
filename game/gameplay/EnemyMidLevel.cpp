#include "game/gameplay/EnemyMidLevel.h"

#include "eng/physics/Collider.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/Player.h"
#include "game/screens/MidBossBattleUI.h"
#include "game/services/ABManager.h"

namespace game {

void EnemyMidLevel::OnCreate() {
    isTrueEnemy = false;
    currentHps = Hps;
}

void EnemyMidLevel::OnStart() {
    const ABManager* ab = ABManager::InstanceIfPresent();
    if (!ab || !ab->BossMidLevel()) gameObject()->SetActive(false);
    Init();
    SetCollider();
    midBossBattleUI = MidBossBattleUI::instance;
}

void EnemyMidLevel::OnTriggerEnter(eng::Collider*) {}

void EnemyMidLevel::InitiateFight() {
    if (MidBossBattleUI* bar = midBossBattleUI.Get()) bar->gameObject()->SetActive(true);
    TriggleIdleFightAnimation();
    for (eng::Collider* collider : gameObject()->GetComponents<eng::Collider>()) collider->SetEnabled(false);
}

void EnemyMidLevel::GetHitByPlayer() {
    TriggerRandomAttackedAnimation();
    SetCurrentHps(currentHps - 1);
}

void EnemyMidLevel::SetCurrentHps(int hps) {
    currentHps = hps;
    if (MidBossBattleUI* bar = midBossBattleUI.Get()) bar->UpdateFillBar(currentHps, Hps);
    if (currentHps > 0) return;
    BossFlyingAway();
    if (Player* player = Player::InstanceIfPresent()) player->MidBossDefeated();
}

void EnemyMidLevel::BossFlyingAway() {
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("FlyUp");
    if (MidBossBattleUI* bar = midBossBattleUI.Get()) bar->gameObject()->SetActive(false);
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
