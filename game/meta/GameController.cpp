#include "game/meta/GameController.h"

#include "eng/core/Log.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/flow/GameManager.h"

namespace game {

void GameController::OnEnable() {
    for (const eng::Handle<eng::ui::Button>& box : boxButtons)
        if (eng::ui::Button* b = box.Get()) b->gameObject()->SetActive(true);
    ShowContinueWhenSpent();
}

void GameController::OpenBox(int index) {
    if (index < 0 || index >= static_cast<int>(boxButtons.size())) return;
    eng::ui::Button* box = boxButtons[static_cast<size_t>(index)].Get();
    PlayerKeys* keys = PlayerKeys::Instance();
    if (!box || !box->gameObject()->activeSelf() || !keys || keys->CollectedKeys() <= 0) return;
    box->gameObject()->SetActive(false);
    keys->AddKeysLevel(-1, true);
    keys->FinaliseKeysForLevel();
    if (AchievementManager* missions = AchievementManager::InstanceIfPresent())
        missions->AddAchievementProgress("UseKey", 1);
    const MultiDimensionalRewards* reward =
        index < static_cast<int>(LootboxRewards.size()) ? &LootboxRewards[static_cast<size_t>(index)] : nullptr;
    if (reward && reward->rewardType == RewardEnum::Collectable) {
        if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->AddDirectCurrrency(reward->rewardAmount, true);
    } else if (reward && reward->rewardType == RewardEnum::Hero) {
        // The hero prize needs the hero unlocking this hunt does not have yet; the box is spent empty.
        eng::Debug::LogWarning("Treasure hunt: a hero prize is not paid yet");
    }
    ShowContinueWhenSpent();
}

void GameController::ContinueOnClick() {
    eng::GameObject* hunt = gameObject();
    hunt->SetActive(false);
    if (GameManager* flow = GameManager::Instance()) flow->OnMiniGameCompleted();
}

void GameController::ShowContinueWhenSpent() {
    const PlayerKeys* keys = PlayerKeys::InstanceIfPresent();
    bool boxLeft = false;
    for (const eng::Handle<eng::ui::Button>& box : boxButtons)
        if (const eng::ui::Button* b = box.Get()) boxLeft = boxLeft || b->gameObject()->activeSelf();
    const bool spent = !keys || keys->CollectedKeys() <= 0 || !boxLeft;
    if (eng::GameObject* button = continueButton.Get()) button->SetActive(spent);
}

}  // namespace game
