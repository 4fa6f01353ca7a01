/*
 * Pays the gems, boosted-start and mission videos. The two popup offers close their panel on
 * either result, while the two mission buttons do nothing on a failure. Each payout goes through a
 * manager or row that is looked up when the result arrives, and is skipped if that is gone.
 */
#include "game/ads/RewardVideoButtonsRewards.h"

#include <string>

#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/UIAchievement.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

void Close(const eng::Handle<eng::GameObject>& object) {
    if (eng::GameObject* go = object.Get()) go->SetActive(false);
}

}  // namespace

void RewardVideoButtonGems::OnStart() {
    const ABManager* ab = ABManager::Instance();
    // With equal amounts the label is left alone and keeps the text the scene gave it.
    if (!ab || ab->RVGemsRewardValue() == rvRewardGemsAmount) return;
    rvRewardGemsAmount = ab->RVGemsRewardValue();
    if (eng::ui::Label* label = gameObject()->GetComponentInChildren<eng::ui::Label>())
        label->SetText("+" + std::to_string(rvRewardGemsAmount));
}

void RewardVideoButtonGems::OnRVCompleted(bool success) {
    if (success) {
        if (PlayerCurrency* wallet = PlayerCurrency::Instance())
            wallet->CollectLargeAmountVisually(rvRewardGemsAmount, eng::Vector2{0, 0}, kGemsPerIcon);
        Pop(true);
    }
    // A failed result closes the panel as well, yet a late reward can still pay afterwards,
    // because TakesLateRewardOffScreen returns true for this button.
    Close(objectToCloseAfterReward);
}

void RewardVideoButtonBoostedStart::OnRVCompleted(bool success) {
    if (success) {
        // Sets the count instead of adding to it: with one drone left, a watched video leaves
        // three, not four.
        if (BoostedStartManager* boost = BoostedStartManager::Instance()) boost->SetCurrentDronesNumber(kDrones);
        Pop(true);
    }
    Close(objectToCloseAfterReward);
}

void RewardVideoButtonSkipMission::OnRVCompleted(bool success) {
    if (!success) return;
    if (AchievementManager* missions = AchievementManager::Instance()) missions->Unlock(missionKey);
    // Follows the unlock, so the rebuilt list can show the mission as completed.
    if (AchievenmentListIngame* list = AchievenmentListIngame::Instance()) list->RefreshWindow();
    Pop(true);
}

void RewardVideoButtonSkipTimer::OnRVCompleted(bool success) {
    if (!success) return;
    if (UIAchievement* row = uiAchievement.Get()) row->TimerIsOver();
    Pop(true);
}

}  // namespace game
