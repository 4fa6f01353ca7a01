#pragma once

#include "core/SceneSingleton.h"
#include "eng/scene/GameObject.h"

namespace game {

class MainMenuUI;
class GameplayUI;
class LevelProgressUI;
class LevelSuccessUI;
class LevelFailedUI;
class CrossFadeUI;
class BonusLevelSelectUIContainer;
class ItemShop;
class DailyRewardsPanel;

/// Holds every screen and switches them; screens never change the game phase.
class UIManager : public SceneSingleton<UIManager> {
public:
    /// Chooses the screen variants in use and shows them; once at start-up.
    void Init();
    /// true: HUD on, then the main menu off; false: HUD off.
    void ToggleGameplayUI(bool toggled);
    void ToggleMainMenuUI(bool toggled);
    void ToggleLevelSuccessUI(bool toggled);
    void ToggleLevelFailedUI(bool toggled);
    void ToggleBonusLevelSuccess(bool toggle);
    /// Opens the treasure hunt (the parent object of `miniGameUI`).
    void ToggleMiniGame();
    void SwitchFromLevelDisplayToProgression(bool trigger);

    eng::Handle<DailyRewardsPanel> dailyRewardsPanel;
    eng::Handle<MainMenuUI> defaultMainMenuUI;
    eng::Handle<GameplayUI> gameplayUI;
    eng::Handle<LevelProgressUI> defaultLevelProgressUI;
    eng::Handle<LevelSuccessUI> levelSuccessUI;
    eng::Handle<eng::GameObject> proposeCityBuilderGo;
    eng::Handle<LevelFailedUI> levelFailedUI;
    eng::Handle<CrossFadeUI> crossFadeUI;
    eng::Handle<eng::GameObject> bonusLevelSuccessUI;
    eng::Handle<BonusLevelSelectUIContainer> bonusLevelSelection;
    eng::Handle<eng::GameObject> miniGameUI;
    eng::Handle<ItemShop> itemShop;
    eng::Handle<MainMenuUI> currentMainMenu;
    eng::Handle<LevelProgressUI> currentLevelProgress;
};

}  // namespace game
