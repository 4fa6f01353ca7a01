#include "game/screens/LevelSuccessUI.h"

#include "game/flow/ABManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/Level.h"
#include "game/screens/CrossFadeUI.h"

namespace game {

namespace {

// The fade's length before the flow moves on.
constexpr float kContinueDelay = 1.0f;

bool LevelHasBonusLevel() {
    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->LevelInstance.Get() : nullptr;
    return level && level->HasBonusLevel();
}

}  // namespace

void LevelSuccessUI::OnCreate() {
    if (eng::ui::Button* button = continueButton.Get()) button->onClick.Add<&LevelSuccessUI::ContinueOnClick>(this);
}

void LevelSuccessUI::Display() {
    TriggerContinueButton(true);
    gameObject()->SetActive(true);
}

void LevelSuccessUI::Hide() { gameObject()->SetActive(false); }

void LevelSuccessUI::TriggerContinueButton(bool on) {
    if (eng::ui::Button* button = continueButton.Get()) button->gameObject()->SetActive(on);
}

void LevelSuccessUI::ContinueOnClick() {
    if (isProcessingClick) return;
    isProcessingClick = true;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    // The city builder's freed heroes are counted by the city, which is not part of the game yet.
    if (LevelHasBonusLevel()) {
        SetNextLevelValues();
        if (GameManager* game = GameManager::Instance()) game->TapCallback();
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        if (CrossFadeUI* fade = ui->crossFadeUI.Get()) fade->HideScene();
    StartRoutine(ContinueAfterFade());
}

eng::Coroutine LevelSuccessUI::ContinueAfterFade() {
    co_yield eng::WaitForSeconds{kContinueDelay};
    SetNextLevelValues();
    if (GameManager* game = GameManager::Instance()) game->TapCallback();
}

void LevelSuccessUI::SetNextLevelValues() {
    isProcessingClick = false;
    isProcessingReward = false;
}

}  // namespace game
