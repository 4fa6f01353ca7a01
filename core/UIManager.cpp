/*
 * Switches the screens through handles and skips those that resolve to null. Init copies the
 * default menu and progress bar into the current handles, which the later toggles use, so it has
 * to run first. The toggles also keep the progress bar in step with the screen being changed.
 */
#include "core/UIManager.h"

#include "meta/DailyRewardsPanel.h"
#include "screens/GameplayUI.h"
#include "screens/LevelFailedUI.h"
#include "screens/LevelProgressUI.h"
#include "screens/LevelSuccessUI.h"
#include "screens/MainMenuUI.h"

namespace game {

void UIManager::Init() {
    if (DailyRewardsPanel* panel = dailyRewardsPanel.Get()) panel->Init();
    currentMainMenu = defaultMainMenuUI;
    currentLevelProgress = defaultLevelProgressUI;
    if (MainMenuUI* menu = currentMainMenu.Get()) menu->gameObject()->SetActive(true);
    if (LevelProgressUI* bar = currentLevelProgress.Get()) bar->gameObject()->SetActive(true);
}

void UIManager::ToggleGameplayUI(bool toggled) {
    GameplayUI* hud = gameplayUI.Get();
    if (toggled) {
        if (hud) {
            // The HUD is initialised on every opening, before it becomes active.
            hud->Init();
            hud->gameObject()->SetActive(true);
        }
        // Outside the HUD check, so the menu closes even without a HUD. Hiding the HUD does not
        // bring the menu back.
        ToggleMainMenuUI(false);
    } else if (hud) {
        hud->gameObject()->SetActive(false);
    }
}

void UIManager::ToggleMainMenuUI(bool toggled) {
    // Runs for showing and hiding alike, and before the menu check, so the bar is refreshed even
    // when there is no menu.
    if (LevelProgressUI* bar = currentLevelProgress.Get()) {
        bar->UpdateUI();
        bar->SwitchFromLevelDisplayToProgression(true);
    }
    MainMenuUI* menu = currentMainMenu.Get();
    if (!menu) return;
    if (toggled)
        menu->Display();
    else
        menu->gameObject()->SetActive(false);
}

void UIManager::ToggleLevelSuccessUI(bool toggled) {
    // Comes before the screen check, so the bar switches even when the screen is absent or being
    // hidden.
    SwitchFromLevelDisplayToProgression(true);
    LevelSuccessUI* screen = levelSuccessUI.Get();
    if (!screen) return;
    if (toggled)
        screen->Display();
    else
        screen->Hide();
}

void UIManager::ToggleLevelFailedUI(bool toggled) {
    SwitchFromLevelDisplayToProgression(true);
    LevelFailedUI* screen = levelFailedUI.Get();
    if (!screen) return;
    if (toggled)
        screen->Display();
    else
        screen->Hide();
}

void UIManager::ToggleBonusLevelSuccess(bool toggle) {
    if (eng::GameObject* screen = bonusLevelSuccessUI.Get()) screen->SetActive(toggle);
}

void UIManager::ToggleMiniGame() {
    eng::GameObject* hunt = miniGameUI.Get();
    if (!hunt) return;
    // A root object has no parent, so it is activated itself.
    eng::Transform* parent = hunt->transform()->parent();
    (parent ? parent->gameObject() : hunt)->SetActive(true);
}

void UIManager::SwitchFromLevelDisplayToProgression(bool trigger) {
    if (LevelProgressUI* bar = currentLevelProgress.Get()) bar->SwitchFromLevelDisplayToProgression(trigger);
}

}  // namespace game
