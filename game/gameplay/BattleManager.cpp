/*
 * Counts taps down from the configured hit points and runs the closing steps of a won fight.
 * DoBattle and FightChest both pass through Hit, which takes the point and says whether the fight
 * is over; the shared finishing flag then blocks further taps until Init resets it. A boss win
 * pays gems and ends the game through the player. A chest win sends its reward flying and closes
 * later through a delayed call.
 */
#include "game/gameplay/BattleManager.h"

#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/meta/CityBuilderManager.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

constexpr float kWinReportDelay = 2.0f;
constexpr int kChestCoinValue = 10;

bool CityBuilderOn() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->CityBuilder();
}

void PayLevelGems(int amount) {
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->IncreaseCurrency(amount, true);
}

}  // namespace

// With several true enemies the last one in FindAll's order is taken; with none the result is
// null, which callers must accept.
Enemy* BattleManager::FindTrueEnemy() {
    Enemy* found = nullptr;
    for (Enemy* candidate : eng::Objects::FindAll<Enemy>())
        if (candidate->isTrueEnemy) found = candidate;
    return found;
}

void BattleManager::Init() {
    const GameConfiguration* config = GameConfiguration::Instance();
    currentHp = config ? config->maxHp : 0.0f;
    enemy = FindTrueEnemy();
    finishing = false;
}

// Starting from 3 hit points, the taps leave 2, 1 and 0, and the third returns true. At zero or
// below nothing is taken and no event is raised, yet the result is still true, so callers need the
// finishing flag to win just once.
bool BattleManager::Hit() {
    if (currentHp > 0) {
        if (Player* player = Player::Instance()) player->RandomAttackAnimationPicker();
        currentHp -= 1;
        OnHpLost.Invoke(currentHp);
    }
    return currentHp <= 0;
}

void BattleManager::DoBattle() {
    if (finishing || !Hit()) return;
    // Init may have run before the enemy existed, so an empty handle is looked up again.
    if (!enemy) enemy = FindTrueEnemy();
    finishing = true;
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("Boss", 1);
    Player* player = Player::Instance();
    if (player) player->TriggerWinAnim();
    if (Enemy* boss = enemy.Get()) boss->TriggleKnockOutAnimation();
    // With the city builder on, a bonus of 50 makes the prize 350.
    int reward = kBossReward;
    if (CityBuilderOn())
        if (const CityBuilderManager* city = CityBuilderManager::Instance())
            reward += city->GetCurrentBonusBossReward();
    PayLevelGems(reward);
    if (player) player->FinishGame(true, kWinReportDelay);
}

void BattleManager::FightChest() {
    if (finishing || !Hit()) return;
    finishing = true;
    isTweeningDone = false;
    if (Player* player = Player::Instance()) player->TriggerWinAnim();
    if (Enemy* chest = enemy.Get()) chest->TriggleKnockOutAnimation();
    if (CityBuilderOn())
        if (const CityBuilderManager* city = CityBuilderManager::Instance())
            PayLevelGems(city->GetCurrentBonusRewardLevelsBonus());

    const LevelManager* levels = LevelManager::Instance();
    const int reward = levels ? levels->currentBonusLevelReward : 0;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) {
        const eng::GameObject* screen = chestRewardOrigin.Get();
        // Without an origin object the icons start from the zero position.
        const eng::Vector3 from = screen ? screen->transform()->position() : eng::Vector3{};
        wallet->CollectLargeAmountVisually(reward, {from.x, from.y}, false, kChestCoinValue);
    }
    ChestFightWon.Invoke();

    // The success screen opens about when the last of the reward's icons has left.
    const float delay = static_cast<float>(reward / kChestCoinValue) * kChestCloseSecondsPer10Gems;
    // The division is between integers: a reward of 95 counts as 9 steps and waits 0.45 s, one of
    // 250 waits 1.25 s.
    eng::Tweens::DelayedCall(delay, [this] { CloseChestFight(); }).SetTarget(this);
}

// The flag lets BonusStageWon go out once per win; FightChest clears it before scheduling this
// call.
void BattleManager::CloseChestFight() {
    if (isTweeningDone) return;
    BonusStageWon.Invoke();
    isTweeningDone = true;
}

}  // namespace game
