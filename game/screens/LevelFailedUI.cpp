#include "game/screens/LevelFailedUI.h"

#include "eng/core/Format.h"
#include "eng/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/Player.h"
#include "game/screens/CrossFadeUI.h"

namespace game {

namespace {

constexpr float kRestartDelay = 1.0f;

std::string SkipPlacement() {
    const LevelManager* levels = LevelManager::Instance();
    return eng::Format("LevelSkip:{0}", levels ? levels->CurrentLevelIndex() : 0);
}

}  // namespace

void LevelFailedUI::OnCreate() {
    if (eng::ui::Button* button = restartButton.Get()) button->onClick.Add<&LevelFailedUI::RestartOnClick>(this);
}

void LevelFailedUI::Display() {
    isProcessingClick_ = false;
    if (eng::ui::Button* button = restartButton.Get()) button->gameObject()->SetActive(true);
    gameObject()->SetActive(true);
}

void LevelFailedUI::Hide() {
    offersRevive = false;
    offersSkip = false;
    gameObject()->SetActive(false);
}

void LevelFailedUI::EnableRevive() {
    const Player* runner = Player::InstanceIfPresent();
    rewardedPlacementId = runner && runner->lost ? SkipPlacement() : "Revive";
    offersRevive = true;
    offersSkip = false;
}

void LevelFailedUI::EnableSkip() {
    rewardedPlacementId = SkipPlacement();
    offersRevive = false;
    offersSkip = true;
}

void LevelFailedUI::RestartOnClick() {
    // A second press during the fade would run the flow's continuation twice.
    if (isProcessingClick_) return;
    isProcessingClick_ = true;
    offersRevive = false;
    offersSkip = false;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    if (UIManager* ui = UIManager::Instance())
        if (CrossFadeUI* fade = ui->crossFadeUI.Get()) fade->HideScene();
    StartRoutine(RestartAfterFade());
}

eng::Coroutine LevelFailedUI::RestartAfterFade() {
    co_yield eng::WaitForSeconds{kRestartDelay};
    if (GameManager* game = GameManager::Instance()) game->TapCallback();
    Hide();
}

}  // namespace game
