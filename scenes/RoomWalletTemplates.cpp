/*
 * Builds the game scene's row of currency wallets and, when there is at least one currency and an
 * idle box, a get-more button for the first one. `BuildRoomWallets` makes no wallet itself: it
 * loads the currency records and hands them, a parent object and the wallet factory to a
 * `WalletManager`. The hammer icon goes through the template registry instead, so it is made by
 * name and on request.
 */
#include "scenes/RoomWalletTemplates.h"

#include <memory>
#include <vector>

#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "kit/TemplateRegistry.h"
#include "meta/wallets/CurrencyData.h"
#include "meta/wallets/CurrencyWallet.h"
#include "meta/wallets/UIGetMoreCurrencyButton.h"
#include "meta/wallets/UISendToWallet.h"
#include "meta/wallets/WalletManager.h"

namespace scenes {

namespace {

constexpr const char* kCurrencies = "MetaSystems/Currencies";
constexpr int kGetMoreAmount = 25;

// The offset goes to both the transform and the anchored position so that the two agree; `at.z`
// reaches the transform alone. A null parent is allowed, as for the roots of both templates.
eng::GameObject* Rect(const char* name, eng::Transform* parent, eng::Vector3 at, eng::Vector2 size) {
    eng::GameObject* object = eng::Objects::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* rect = object->AddComponent<eng::ui::RectTransform>();
    rect->anchoredPosition = {at.x, at.y};
    rect->sizeDelta = size;
    return object;
}

// One wallet: the currency's picture, which icons fly to, and its amount beside it.
eng::GameObject* MakeWallet() {
    eng::GameObject* root = Rect("CurrencyWallet", nullptr, {}, {220, 80});
    auto* wallet = root->AddComponent<meta::CurrencyWallet>();
    eng::GameObject* icon = Rect("CurrencyIcon", root->transform(), {-60, 0, 0}, {64, 64});
    wallet->currencyIcon = icon;
    wallet->currencyImage = icon->AddComponent<eng::ui::Image>();
    eng::GameObject* amount = Rect("CurrencyAmount", root->transform(), {40, 0, 0}, {120, 64});
    amount->AddComponent<eng::ui::Label>();
    wallet->currencyAmount = amount->AddComponent<meta::AmountLabel>();
    return root;
}

}  // namespace

void RegisterRoomWalletTemplates() {
    kit::TemplateRegistry::Register("HammerUI", [] {
        eng::GameObject* icon = Rect("HammerUI", nullptr, {}, {64, 64});
        icon->AddComponent<eng::ui::Image>()->sprite = "icon_hammer";
        return icon;
    });
}

eng::GameObject* BuildRoomWallets(eng::Scene& scene, eng::Transform* canvas, eng::GameObject* idleBox) {
    std::vector<std::shared_ptr<const meta::CurrencyData>> currencies;
    for (const auto& c : eng::Resources::Store().LoadAll<meta::CurrencyData>(kCurrencies)) currencies.push_back(c);

    // Below the top bar, where the idle room shows its currency while it is open.
    eng::GameObject* root = scene.CreateObject("RoomWallets", canvas);
    root->transform()->SetLocalPosition({0, 760, 0});
    auto* manager = root->AddComponent<meta::WalletManager>();
    manager->currencies = currencies;
    manager->walletsRoot = scene.CreateObject("WalletsRoot", root->transform());
    // Just the function's address is stored here. Each call of it gives a new wallet that has no
    // parent yet.
    manager->walletTemplate = &MakeWallet;

    // Without a currency there is no `front()` to read below, and without an idle box no parent
    // for the button, so the manager alone is returned.
    if (currencies.empty() || !idleBox) return root;
    eng::GameObject* place = scene.CreateObject("GetMoreHammersButton", idleBox->transform());
    place->transform()->SetLocalPosition({0, -300, 0});
    place->AddComponent<eng::ui::RectTransform>()->sizeDelta = {260, 120};
    auto* sender = place->AddComponent<meta::UISendToWallet>();
    auto* button = place->AddComponent<meta::UIGetMoreCurrencyButton>();
    button->defaultAmount = kGetMoreAmount;
    // Built from the currency's own key, so it changes with whichever record is loaded first.
    button->getMoreCurrencyValue.Key = "GetMore_" + currencies.front()->Key;
    button->currency = currencies.front();
    button->sendToWallet = sender;
    button->icon = place->AddComponent<eng::ui::Image>();
    eng::GameObject* amount = scene.CreateObject("Amount", place->transform());
    amount->AddComponent<eng::ui::Label>();
    button->amountText = amount->AddComponent<meta::AmountLabel>();
    auto* press = place->AddComponent<eng::ui::Button>();
    press->onClick.Add<&meta::UIGetMoreCurrencyButton::Get>(button);
    return root;
}

}  // namespace scenes
