#pragma once

#include <functional>

#include "eng/core/Event.h"
#include "eng/scene/GameObject.h"
#include "game/kit/EGamePhase.h"
#include "game/kit/MessageUIType.h"
#include "game/kit/PhoneSize.h"
#include "kit/SceneSingleton.h"

namespace game {

class AdsControlPanelUI;
class BonusLevelSelectUIContainer;
class CrossFadeUI;
class DailyRewardsPanel;
class GameplayUI;
class ItemShop;
class ItemShopBase;
class ItemShopV3;
class LevelFailedUI;
class LevelProgressUI;
class LevelSuccessUI;
class MainMenuUI;
class MessageUI;
class NoInternetPopUp;
class OfflinePopUp;

/// The screen manager of the game scene: it holds every screen and popup, chooses at start-up which main menu,
/// level bar and item shop are in use, and switches the screens for the game phases. Screens never change the
/// phase themselves.
class UIManager : public kit::SceneSingleton<UIManager> {
public:
    /// The main canvas (the object tagged "Canvas"): flying icons and message banners are placed under it.
    eng::GameObject* Canvas() const { return canvas_.Get(); }
    /// Measures the screen's height-to-width ratio again.
    void AdjustScreenElements();
    /// IphoneTall from a ratio of 2.1, AndroidTall from 1.8, else Normal.
    PhoneSize GetPhoneSize() const;

    /// Chooses the variants of the main menu, level bar and item shop and starts them, and joins the success
    /// screen to the next-hero announcements; once at start-up.
    void Init();
    /// The level-success screen's next-hero picture and progress follow `HeroUnlocker::OnLevelChange`; once, from
    /// `Init`.
    void FollowNextHero();
    void InitMainMenu();
    /// true: HUD started and shown, then the main menu off; false: HUD hidden.
    void ToggleGameplayUI(bool toggled);
    /// Always refreshes the level bar in progression mode first. true: the main menu shows, and the no-ads panel
    /// opens on the first menu of this run at level index 2 when "NO_ADS_24H_CONTROL" is on; false: it hides.
    void ToggleMainMenuUI(bool toggled);
    void ToggleLevelSuccessUI(bool toggled);
    void ToggleLevelFailedUI(bool toggled);
    void ToggleBonusLevelSuccess(bool toggle);
    /// Opens the treasure hunt (the parent object of `miniGameUI`).
    void ToggleMiniGame();
    /// The third shop while "EQUIPMENTSHOP_V3" is on, else the older shop in use.
    void ToggleItemShop(bool toggled);
    /// The older shop in use: the second one when `secondShop`, else the first.
    void SetItemShop(bool secondShop);
    /// The offline-play popup of "OFFLINE_PLAY_POPUP": 1 the inform panel, 2 the block panel, else nothing.
    void ToggleNoInternetUI(bool toggled);
    /// True when play may start without the offline-play popup: "OFFLINE_PLAY_POPUP" is 0, or 1 with the inform
    /// panel already dismissed in this run, or the internet is reachable. False: the popup is due.
    bool ShouldDisplayNoInternetPopup() const;
    void ToggleLevelProgressUI(bool trigger);
    void SwitchFromLevelDisplayToProgression(bool trigger);
    void ToggleWhiteFlash(bool toggled);
    /// A fresh message banner from the template of `GameResources`, under the canvas, displayed for `messageUIType`;
    /// nullptr when there is no template.
    MessageUI* ShowMessageUI(MessageUIType messageUIType);
    /// The offline-gems popup with the gems earned while away.
    void DisplayOfflinePopUp(float passiveGems);
    /// Whether the pointer is over a control, so that a touch there does not steer. The stand-in UI gives controls
    /// no area on the screen, so it never is.
    bool IsPointerOverUIObject() const;
    void OpenIdleBox();
    void CloseIdleBox();

    /// The screens and popups of the scene, set by the scene builders (scenes/) when the scene is built and not
    /// changed afterwards. The variants in use are chosen from them at start-up (`CurrentMainMenu` and the others).
    struct Refs {
        eng::Handle<DailyRewardsPanel> dailyRewardsPanel;
        eng::Handle<MainMenuUI> defaultMainMenuUI;
        eng::Handle<MainMenuUI> defaultMainMenuReworkUI;
        eng::Handle<GameplayUI> gameplayUI;
        eng::Handle<LevelProgressUI> defaultLevelProgressUI;
        eng::Handle<LevelProgressUI> defaultLevelProgressReworkUI;
        eng::Handle<LevelSuccessUI> levelSuccessUI;
        eng::Handle<eng::GameObject> proposeCityBuilderGo;
        eng::Handle<LevelFailedUI> levelFailedUI;
        eng::Handle<CrossFadeUI> crossFadeUI;
        eng::Handle<OfflinePopUp> offlinePopUp;
        eng::Handle<eng::GameObject> bonusLevelSuccessUI;
        eng::Handle<eng::GameObject> newHeroScreen;
        eng::Handle<eng::GameObject> newItemScreen;
        eng::Handle<BonusLevelSelectUIContainer> bonusLevelSelection;
        eng::Handle<eng::GameObject> WhiteFlash;
        eng::Handle<eng::GameObject> miniGameUI;
        eng::Handle<AdsControlPanelUI> adsControlPanelUI;
        eng::Handle<NoInternetPopUp> noInternetUI;
        eng::Handle<ItemShop> itemShopV1;
        eng::Handle<ItemShop> itemShopV2;
        eng::Handle<ItemShopV3> itemShopV3;
        eng::Handle<eng::GameObject> idleBox;
    };
    Refs refs;

    // Run-time state. The variants in use are the manager's own choice (`Init`, `SetItemShop`); others read them.
    /// The main menu in use: the reworked one when "DEFAULT_MENU_REWORK" was on at `Init`.
    MainMenuUI* CurrentMainMenu() const { return currentMainMenu_.Get(); }
    /// The level bar in use, chosen with the main menu.
    LevelProgressUI* CurrentLevelProgress() const { return currentLevelProgress_.Get(); }
    /// The older shop in use (`SetItemShop`).
    ItemShop* CurrentItemShop() const { return itemShop_.Get(); }
    /// The live item shop, whose items the player unlocks, wears and saves: the third shop while "EQUIPMENTSHOP_V3"
    /// is on (none when the scene has none), else the older shop in use.
    ItemShopBase* LiveShop() const;
    /// The no-ads panel has opened in this run of the application; not saved.
    bool OneTimeNoAdsPopUp() const { return oneTimeNoAdsPopUp_; }
    /// The screen layout has been measured (`AdjustScreenElements`, at creation); the animated entries wait for it.
    /// Left public as state others drive: whoever puts the layout in question again clears it until it is measured.
    bool uiElementsAdjusted = false;

    // The phase machine above the screens (game/flow/), connected by the composition root (scenes/ConnectScreens.cpp):
    // what the screens read of it is handed down here, what they tell it goes out through the events below. The two
    // sources stay beside the events they pair with, outside `Refs`: they are the way up, not the scene's objects.
    /// The game's phase; `EGamePhase::None` while no source is connected.
    EGamePhase GamePhase() const { return phaseSource ? phaseSource() : EGamePhase::None; }
    /// Whether a level's end should show an interstitial now; false while no source is connected.
    bool InterstitialDue() const { return interstitialDueSource && interstitialDueSource(); }
    /// A waiting screen was tapped to go on (raises `ContinueTapped`).
    void TapToContinue() { ContinueTapped.Invoke(); }
    /// A screen leaves for `phase`: the HUD's way back to the menu, the bonus offer's interstitial (raises
    /// `PhaseAsked`).
    void AskPhase(EGamePhase phase) { PhaseAsked.Invoke(phase); }

    std::function<EGamePhase()> phaseSource;
    std::function<bool()> interstitialDueSource;
    eng::Event<UIManager> ContinueTapped;
    eng::Event<UIManager, EGamePhase> PhaseAsked;

protected:
    void OnCreate() override;

private:
    eng::Handle<eng::GameObject> canvas_;
    /// Screen height divided by screen width, measured at creation.
    float aspectRatio_ = 0;
    bool oneTimeNoAdsPopUp_ = false;
    eng::Handle<ItemShop> itemShop_;
    eng::Handle<MainMenuUI> currentMainMenu_;
    eng::Handle<LevelProgressUI> currentLevelProgress_;
};

}  // namespace game
