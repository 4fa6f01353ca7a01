/*
 * Drives the screen after a lost level, offering a revive or a skip beside the restart button and
 * leading back into the flow. Display and EnableRevive or EnableSkip may come in either order;
 * SuggestOffer joins them through displayed_ and offerChosen_. Hide clears that state, so it has
 * to run between two losses, or the next would start with an old offer. RestartOnClick and
 * SkipToNextLevel share isProcessingClick_, which lets one of them through until Display clears
 * it.
 */
#include "game/screens/LevelFailedUI.h"

#include "eng/core/Format.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "game/ads/RewardVideoButtonsLevelEnd.h"
#include "game/economy/PlayerItems.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

constexpr float kRestartDelay = 1.0f;

// Switches the button's whole object, so the button disappears instead of staying visible but
// disabled.
void ShowButton(const eng::Handle<eng::ui::Button>& button, bool shown) {
    if (const eng::ui::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void HideScene() {
    if (UIManager* ui = UIManager::Instance())
        if (CrossFadeUI* fade = ui->refs.crossFadeUI.Get()) fade->HideScene();
}

void Haptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

}  // namespace

// Level index 7 gives "LevelSkip:7". It follows the current index, so after SkipToNextLevel
// advances that index it names the next level.
std::string LevelFailedUI::SkipPlacement() {
    const LevelManager* levels = LevelManager::Instance();
    return eng::Format("LevelSkip:{0}", levels ? levels->CurrentLevelIndex() : 0);
}

void LevelFailedUI::OnCreate() {
    if (eng::ui::Button* button = restartButton.Get()) button->onClick.Add<&LevelFailedUI::RestartOnClick>(this);
}

void LevelFailedUI::Display() {
    isProcessingClick_ = false;
    // The buttons ask for their videos under this loss's placements.
    if (RewardVideoButtonRevive* revive = reviveVideo.Get()) revive->rvPlacementName = std::string(kRevivePlacement);
    if (RewardVideoButtonSkipLevel* skip = skipVideo.Get()) skip->rvPlacementName = SkipPlacement();
    displayed_ = true;
    ShowButton(restartButton, true);
    gameObject()->SetActive(true);
    SuggestOffer();
}

void LevelFailedUI::Hide() {
    offersRevive = false;
    offersSkip = false;
    displayed_ = false;
    offerChosen_ = false;
    offerSuggested_ = false;
    ShowButton(reviveButton, false);
    ShowButton(skipButton, false);
    gameObject()->SetActive(false);
}

void LevelFailedUI::SuggestOffer() {
    // The screen opens inside the loss's report, before the loss chooses its offer, or after it when an
    // interstitial came first: the offer is reported once both have happened, with this loss's placement.
    if (!displayed_ || !offerChosen_ || offerSuggested_) return;
    // Blocks a second report when Display or an offer change comes again before Hide.
    offerSuggested_ = true;
    if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(rewardedPlacementId);
}

void LevelFailedUI::EnableRevive() {
    const Player* runner = Player::Instance();
    // Chosen before SuggestOffer runs below, because that call reports this id.
    rewardedPlacementId = runner && runner->lost ? SkipPlacement() : std::string(kRevivePlacement);
    offersRevive = true;
    offersSkip = false;
    TriggerReviveButton(true);
    TriggerSkipButton(false);
    offerChosen_ = true;
    SuggestOffer();
}

void LevelFailedUI::EnableSkip() {
    rewardedPlacementId = SkipPlacement();
    offersRevive = false;
    offersSkip = true;
    TriggerReviveButton(false);
    TriggerSkipButton(true);
    offerChosen_ = true;
    SuggestOffer();
}

void LevelFailedUI::TriggerReviveButton(bool on) { ShowButton(reviveButton, on); }

void LevelFailedUI::TriggerSkipButton(bool on) { ShowButton(skipButton, on); }

void LevelFailedUI::RestartOnClick() {
    // A second press during the fade would run the flow's continuation twice.
    if (isProcessingClick_) return;
    isProcessingClick_ = true;
    // The offers are withdrawn at once, so neither can be taken while the scene fades.
    offersRevive = false;
    offersSkip = false;
    TriggerReviveButton(false);
    TriggerSkipButton(false);
    Haptic();
    HideScene();
    if (const RandomItemReward* reward = RandomItemReward::Instance(); reward && reward->RandomItem() != ItemID::None)
        if (PlayerItems* items = PlayerItems::Instance()) items->TriggerItem(reward->RandomItem(), false);
    StartRoutine(RestartAfterFade());
}

// The routine belongs to this screen, so the screen stays active through the wait and Hide comes
// last.
eng::Coroutine LevelFailedUI::RestartAfterFade() {
    co_yield eng::WaitForSeconds{kRestartDelay};
    if (UIManager* ui = UIManager::Instance()) ui->TapToContinue();
    Hide();
}

void LevelFailedUI::SkipToNextLevel() {
    if (isProcessingClick_) return;
    isProcessingClick_ = true;
    LevelManager* levels = LevelManager::Instance();
    if (levels) levels->IncrementLevelIndex();
    const Level* level = levels ? levels->LevelInstance.Get() : nullptr;
    // The bonus choice takes over from here: this path neither fades nor continues the flow
    // itself, though the level index has already advanced.
    if (level && level->HasBonusLevel()) {
        UIManager* ui = UIManager::Instance();
        if (BonusLevelSelectUIContainer* offer = ui ? ui->refs.bonusLevelSelection.Get() : nullptr)
            offer->EnableBonusModel(true);
        Hide();
        return;
    }
    HideScene();
    Haptic();
    // A delayed call, not a routine of this screen: the screen hides at once.
    eng::Tweens::DelayedCall(kRestartDelay, [] {
        // Looked up when the call fires, a second later; the lambda captures nothing, so it holds
        // no pointer that could go stale in between.
        UIManager* ui = UIManager::Instance();
        // The next level's values are set before TapToContinue moves the flow on.
        if (LevelSuccessUI* success = ui ? ui->refs.levelSuccessUI.Get() : nullptr) success->SetNextLevelValues();
        if (ui) ui->TapToContinue();
    });
    Hide();
}

}  // namespace game
