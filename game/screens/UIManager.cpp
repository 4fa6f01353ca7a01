/*
 * Switches the game scene's screens through handles, passing over a screen that is not there. Init
 * picks one main menu and one level bar from the scene's variants, and later toggles act on those
 * picks, while the live item shop is worked out afresh on each call. Switches read from ABManager
 * steer these choices, and without that manager they count as off. SetItemShop has to come before
 * Init if an older shop is to be started there, since Init starts only the shop that is live at
 * that moment.
 */
#include "game/screens/UIManager.h"

#include "eng/app/Application.h"
#include "eng/input/Input.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "eng/ui/Widgets.h"
#include "game/ads/AdsControlPanelUI.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopV3.h"
#include "game/gameplay/LevelManager.h"
#include "game/kit/Helper.h"
#include "game/records/GameResources.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MessageUI.h"
#include "game/screens/NoInternetPopUp.h"
#include "game/screens/OfflinePopUp.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

template <class Screen>
void ShowScreen(const eng::Handle<Screen>& screen, bool shown) {
    if (Screen* s = screen.Get()) s->gameObject()->SetActive(shown);
}

// The switches as ABManager copied them at the last menu entry.
int64_t OfflinePlayPopup() {
    const ABManager* ab = ABManager::Instance();
    // Without the manager the mode is 0, which opens no popup and lets
    // ShouldDisplayNoInternetPopup answer true at once.
    return ab ? ab->NoInternetPopUp() : 0;
}

bool EquipmentShopV3() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->EquipmentShopV3();
}

}  // namespace

void UIManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The base's creation step can leave this instance no longer alive; it must then not go on to
    // find the canvas and measure the screen.
    if (!IsAlive()) return;
    canvas_ = eng::Objects::FindWithTag("Canvas");
    AdjustScreenElements();
}

void UIManager::AdjustScreenElements() {
    const int width = eng::Screen::width();
    // The casts come before the division: 2400 by 1080 gives about 2.22, where whole numbers would
    // give 2. A width of zero gives a ratio of 0, which GetPhoneSize reports as Normal.
    aspectRatio_ = width > 0 ? static_cast<float>(eng::Screen::height()) / static_cast<float>(width) : 0.0f;
    uiElementsAdjusted = true;
}

PhoneSize UIManager::GetPhoneSize() const {
    // The larger limit is tested first because a ratio of 2.22 passes both tests. A screen of 1920
    // by 1080 has about 1.78 and falls through to Normal.
    if (aspectRatio_ >= 2.1f) return PhoneSize::IphoneTall;
    if (aspectRatio_ >= 1.8f) return PhoneSize::AndroidTall;
    return PhoneSize::Normal;
}

void UIManager::Init() {
    if (DailyRewardsPanel* panel = refs.dailyRewardsPanel.Get()) panel->Init();
    FollowNextHero();
    // The older shop is tried only when the switch is off. With the switch on and no third shop in
    // the scene, no shop is started here.
    if (EquipmentShopV3()) {
        if (ItemShopV3* shop = refs.itemShopV3.Get()) shop->Init();
    } else if (ItemShop* shop = itemShop_.Get()) {
        shop->Init();
    }
    const ABManager* ab = ABManager::Instance();
    const bool rework = ab && ab->DefaultMenuRework();
    // One flag decides both picks, so the menu and the level bar come from the same set. Until
    // this point both handles are empty, and toggling either screen does nothing.
    currentMainMenu_ = rework ? refs.defaultMainMenuReworkUI : refs.defaultMainMenuUI;
    currentLevelProgress_ = rework ? refs.defaultLevelProgressReworkUI : refs.defaultLevelProgressUI;
    // The variants not in use keep the state the scene gives them.
    ShowScreen(currentMainMenu_, true);
    ShowScreen(currentLevelProgress_, true);
}

void UIManager::FollowNextHero() {
    LevelSuccessUI* screen = refs.levelSuccessUI.Get();
    HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (!screen || !heroes) return;
    auto& announced = heroes->OnLevelChange;
    // Each handler is looked for before it is added, so a repeated call does not make one
    // announcement reach the screen twice.
    if (!announced.Contains<&LevelSuccessUI::HandleNextHero>(screen))
        announced.Add<&LevelSuccessUI::HandleNextHero>(screen);
    if (!announced.Contains<&LevelSuccessUI::HandleLoadBar>(screen))
        announced.Add<&LevelSuccessUI::HandleLoadBar>(screen);
}

void UIManager::InitMainMenu() {
    if (MainMenuUI* menu = currentMainMenu_.Get()) menu->Init();
}

void UIManager::ToggleGameplayUI(bool toggled) {
    GameplayUI* hud = refs.gameplayUI.Get();
    if (!toggled) {
        ShowScreen(refs.gameplayUI, false);
        return;
    }
    if (hud) {
        hud->Init();
        hud->gameObject()->SetActive(true);
    }
    // Runs even when there is no HUD. It also refreshes the level bar, because ToggleMainMenuUI
    // does that before it looks at its argument.
    ToggleMainMenuUI(false);
}

void UIManager::ToggleMainMenuUI(bool toggled) {
    if (LevelProgressUI* bar = currentLevelProgress_.Get()) {
        bar->UpdateUI();
        bar->SwitchFromLevelDisplayToProgression(true);
    }
    MainMenuUI* menu = currentMainMenu_.Get();
    if (!toggled) {
        ShowScreen(currentMainMenu_, false);
        return;
    }
    if (menu) menu->Display();
    const ABManager* ab = ABManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    // The offer of a day without ads comes once per run of the application, on the first menu at level index 2.
    if (ab && ab->NO_ADS_24H_CONTROL() && !oneTimeNoAdsPopUp_ && levels && levels->CurrentLevelIndex() == 2) {
        if (AdsControlPanelUI* panel = refs.adsControlPanelUI.Get()) panel->Toggle(true);
        // Set even when there is no panel to open, so the offer counts as used after the first
        // menu that meets the conditions.
        oneTimeNoAdsPopUp_ = true;
    }
}

void UIManager::ToggleLevelSuccessUI(bool toggled) {
    SwitchFromLevelDisplayToProgression(true);
    LevelSuccessUI* screen = refs.levelSuccessUI.Get();
    if (!screen) return;
    if (toggled)
        screen->Display();
    else
        screen->Hide();
}

void UIManager::ToggleLevelFailedUI(bool toggled) {
    SwitchFromLevelDisplayToProgression(true);
    LevelFailedUI* screen = refs.levelFailedUI.Get();
    if (!screen) return;
    if (toggled)
        screen->Display();
    else
        screen->Hide();
}

void UIManager::ToggleBonusLevelSuccess(bool toggle) { eng::Show(refs.bonusLevelSuccessUI, toggle); }

void UIManager::ToggleMiniGame() {
    eng::GameObject* hunt = refs.miniGameUI.Get();
    if (!hunt) return;
    // With a parent, only the parent is activated and the hunt's own active flag stays as it was;
    // a hunt without a parent is activated itself.
    eng::Transform* parent = hunt->transform()->parent();
    (parent ? parent->gameObject() : hunt)->SetActive(true);
}

void UIManager::ToggleItemShop(bool toggled) {
    if (ItemShopBase* shop = LiveShop()) shop->gameObject()->SetActive(toggled);
}

// Reads the switch on every call, so the answer can change after Init. It does not fall back to
// the older shop when the third one is on but absent; ToggleItemShop then does nothing.
ItemShopBase* UIManager::LiveShop() const {
    if (EquipmentShopV3()) return refs.itemShopV3.Get();
    return itemShop_.Get();
}

// Changes only which shop later calls act on. The newly chosen shop is not started or shown here,
// and the previous one is not hidden.
void UIManager::SetItemShop(bool secondShop) { itemShop_ = secondShop ? refs.itemShopV2 : refs.itemShopV1; }

void UIManager::ToggleNoInternetUI(bool toggled) {
    NoInternetPopUp* popup = refs.noInternetUI.Get();
    if (!popup) return;
    // The mode picks the panel for closing as well as for opening, so a panel opened under mode 1
    // is closed through this call only while the mode is still 1.
    const int64_t mode = OfflinePlayPopup();
    if (mode == 1)
        popup->TriggerInformPlayerUI(toggled);
    else if (mode == 2)
        popup->TriggerBlockPlayerUI(toggled);
}

bool UIManager::ShouldDisplayNoInternetPopup() const {
    const int64_t mode = OfflinePlayPopup();
    if (mode == 0) return true;
    const NoInternetPopUp* popup = refs.noInternetUI.Get();
    // Only mode 1 honours the dismissed flag. Under mode 2 the answer rests on reachability alone,
    // so an offline player gets false each time.
    if (mode == 1 && popup && popup->oneTimePopDone) return true;
    return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

void UIManager::ToggleLevelProgressUI(bool trigger) { ShowScreen(currentLevelProgress_, trigger); }

void UIManager::SwitchFromLevelDisplayToProgression(bool trigger) {
    if (LevelProgressUI* bar = currentLevelProgress_.Get()) bar->SwitchFromLevelDisplayToProgression(trigger);
}

void UIManager::ToggleWhiteFlash(bool toggled) { eng::Show(refs.WhiteFlash, toggled); }

MessageUI* UIManager::ShowMessageUI(MessageUIType messageUIType) {
    const GameResources* resources = GameResources::Instance();
    if (!resources || !resources->messageUI) return nullptr;
    eng::GameObject* copy = eng::Objects::Instantiate([&] { return resources->messageUI(); });
    if (!copy) return nullptr;
    // Without a canvas the banner is not placed under any parent here, but it is still displayed
    // and returned.
    if (eng::GameObject* canvas = Canvas()) copy->transform()->SetParent(canvas->transform(), false);
    MessageUI* message = copy->GetComponentInChildren<MessageUI>(true);
    if (message) message->Display(messageUIType);
    return message;
}

void UIManager::DisplayOfflinePopUp(float passiveGems) {
    if (OfflinePopUp* popup = refs.offlinePopUp.Get()) popup->Display(passiveGems);
}

bool UIManager::IsPointerOverUIObject() const { return Helper::IsPointerOverControl(); }

void UIManager::OpenIdleBox() { eng::Show(refs.idleBox, true); }

void UIManager::CloseIdleBox() { eng::Show(refs.idleBox, false); }

}  // namespace game
