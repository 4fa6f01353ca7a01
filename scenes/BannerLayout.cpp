#include "scenes/BannerLayout.h"

#include <string>

#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"
#include "eng/ui/RectTransform.h"
#include "game/ads/AdaptUiToBanner.h"
#include "game/economy/ItemShop.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"

namespace scenes {

namespace {

using namespace game;

// The banner's height with a margin, in user-interface units: what the top controls move down by.
constexpr float kBannerRoom = 150.0f;

eng::ui::RectTransform* RectOf(eng::GameObject* object) {
    if (!object) return nullptr;
    eng::ui::RectTransform* rect = object->GetComponent<eng::ui::RectTransform>();
    // An object without a rectangle is given one, so null comes back only for a null object.
    return rect ? rect : object->AddComponent<eng::ui::RectTransform>();
}

eng::ui::RectTransform* RectOf(const eng::Transform* under, const char* name) {
    eng::Transform* found = under ? under->Find(name) : nullptr;
    return RectOf(found ? found->gameObject() : nullptr);
}

// A control and its place below the banner.
struct Move {
    eng::ui::RectTransform* rect = nullptr;
    eng::ui::RectTransform* alt = nullptr;
};

Move MoveOf(eng::Scene& scene, eng::Transform* holder, eng::ui::RectTransform* rect) {
    // No placeholder is made for a missing control; both pointers of its pair stay null.
    if (!rect) return {};
    auto* alt = scene.CreateObject(rect->gameObject()->name() + "Alt", holder)->AddComponent<eng::ui::RectTransform>();
    // Y grows upwards here, so a control at y -40 gets its place at -190, with x unchanged. Only
    // the position is taken over; anchors, pivot and size are not copied.
    alt->anchoredPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y - kBannerRoom};
    return {rect, alt};
}

void Set(eng::Handle<eng::ui::RectTransform>& rect, eng::Handle<eng::ui::RectTransform>& alt, const Move& move) {
    rect = move.rect;
    alt = move.alt;
}

// The controls both menu variants share: the HUD's, the item shop's and the room wallets'.
struct Shared {
    Move armorProgress, restart, back, idleCurrencyPanel;
};

void PlaceFor(eng::Scene& scene, eng::Transform* holder, const MainMenuUI* menu, LevelProgressUI* bar,
              const Shared& shared) {
    // A scene without this menu variant gets no adapter for it.
    if (!menu) return;
    auto* adapt = scene.CreateObject(menu->gameObject()->name() + "Banner", holder)->AddComponent<AdaptUiToBanner>();
    Set(adapt->settings, adapt->settingsAlt, MoveOf(scene, holder, RectOf(menu->transform(), "SettingsButton")));
    Set(adapt->settingsExtra, adapt->settingsExtraAlt,
        MoveOf(scene, holder, RectOf(menu->refs.SettingsExtraButtons.Get())));
    Set(adapt->topPanel, adapt->topPanelAlt, MoveOf(scene, holder, RectOf(bar ? bar->gameObject() : nullptr)));
    Set(adapt->armorProgress, adapt->armorProgressAlt, shared.armorProgress);
    Set(adapt->restart, adapt->restartAlt, shared.restart);
    Set(adapt->back, adapt->backAlt, shared.back);
    Set(adapt->idleCurrencyPanel, adapt->idleCurrencyPanelAlt, shared.idleCurrencyPanel);
    // The menus have no no-ads button, and their gems sit in the level bar, which moves as the top panel.
}

}  // namespace

void BuildBannerLayout(eng::Scene& scene, UIManager* ui, eng::Transform* root, eng::GameObject* roomWallets) {
    eng::Transform* holder = scene.CreateObject("BannerLayout", root)->transform();
    const GameplayUI* hud = ui->refs.gameplayUI.Get();
    const ItemShop* shop = ui->refs.itemShopV2.Get();
    Shared shared;
    // The HUD's build keeps its armour window and restart button; the other controls are found by name.
    shared.armorProgress = MoveOf(scene, holder, RectOf(hud ? hud->armorWindow.Get() : nullptr));
    shared.restart = MoveOf(scene, holder, RectOf(hud ? hud->restartButton.Get() : nullptr));
    shared.back = MoveOf(scene, holder, RectOf(shop ? shop->transform() : nullptr, "BackButton"));
    // Made by the build just before, rather than searched for over the whole canvas.
    shared.idleCurrencyPanel = MoveOf(scene, holder, RectOf(roomWallets));
    PlaceFor(scene, holder, ui->refs.defaultMainMenuUI.Get(), ui->refs.defaultLevelProgressUI.Get(), shared);
    PlaceFor(scene, holder, ui->refs.defaultMainMenuReworkUI.Get(), ui->refs.defaultLevelProgressReworkUI.Get(),
             shared);
}

}  // namespace scenes
