/*
 * Builds the tabbed shop's tiles from its item records and handles its taps, tabs and rewards,
 * leaving unlocking, equipping and paying to `ItemShopBase`. `Init` must run after the saved ids
 * are loaded: it makes the tiles, restores the saved unlocks and shows tab 0; `LoadActiveItems`
 * later puts the worn flags back. The reward calls and `LoadActiveItems` first ask `LiveV3Shop`
 * and hand the work over when it returns a shop. `currentTab` links what is shown to what is
 * drawn, as it indexes both `tabs` and `unlockableItems`.
 */
#include "game/economy/ItemShop.h"

#include <algorithm>
#include <string>

#include "eng/scene/Facades.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/ModelItems.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"

namespace game {

eng::Handle<ItemShop> ItemShop::instance;

namespace {

// The preview model's turn per tab, degrees about the vertical axis.
constexpr float kTabAngles[] = {230.0f, 120.0f, 30.0f};
// How long the unlocked item's popup stays.
constexpr float kPopUpSeconds = 1.5f;

bool EquipmentShopV3() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->EquipmentShopV3();
}

// The third shop, when it is the live one and built: rewards go there instead of to the tabbed shop, which is then
// never built.
ItemShopV3* LiveV3Shop(const ItemShop& tabbed) {
    // Once the tabbed shop is built it keeps its own rewards, even while the flag is on. A null
    // result means that the caller works on the tabbed lists.
    if (tabbed.IsBuilt() || !EquipmentShopV3()) return nullptr;
    ItemShopV3* v3 = ItemShopV3::instance.Get();
    return v3 && v3->IsBuilt() ? v3 : nullptr;
}

}  // namespace

void ItemShop::OnCreate() { instance = this; }

void ItemShop::Init() {
    instance = this;
    ClearInventory();
    for (size_t t = 0; t < tabs.size(); ++t) {
        const ShopTab& shopTab = tabs[t];
        eng::GameObject* tabObject = shopTab.tab.Get();
        ShopToggleGroup* group = tabObject ? tabObject->GetComponent<ShopToggleGroup>() : nullptr;
        std::vector<eng::Handle<ShopItem>> unlockable;
        for (size_t i = 0; i < shopTab.items.size(); ++i) {
            const Item& data = shopTab.items[i];
            eng::Transform* slot = nullptr;
            // Tile i goes under the tab's child i. With more items than children, the extra tiles
            // are still built and listed, but get no slot as parent.
            if (tabObject && static_cast<int>(i) < tabObject->transform()->childCount())
                slot = tabObject->transform()->GetChild(static_cast<int>(i));
            eng::GameObject* copy = item ? eng::Objects::Instantiate(item) : nullptr;
            ShopItem* tile = copy ? copy->GetComponentInChildren<ShopItem>(true) : nullptr;
            if (!tile) continue;
            if (slot) copy->transform()->SetParent(slot, false);
            if (i == 0) {
                // The free first item: unlocked and worn, though not among the unlocked items.
                SetupItem(tile, data, group, true, static_cast<int>(t));
                // `SetupItem` has already attached the listener, so this change also reaches
                // `ToggleItem` and announces the free item as worn.
                if (ShopToggle* toggle = tile->toggleIsActive.Get()) toggle->SetIsOn(true);
            } else {
                SetupItem(tile, data, group, false, static_cast<int>(t));
                // Seasonal tiles stay out of the draws but still enter `allItems` through
                // `AddTile`, so a saved one can be restored.
                if (!data.xMas) unlockable.push_back(tile);
            }
            AddTile(*tile, data.xMas);
        }
        // Added even when empty, so that a list's index stays equal to its tab's index.
        unlockableItems.push_back(std::move(unlockable));
    }
    MarkBuilt();
    // Needs the complete `allItems` to find the saved tiles and the complete lists to take them
    // out of. It comes before `ApplyTab`, so that the unlock button reflects what is still locked.
    RestoreSavedItems();
    numberOfTabs = static_cast<int>(unlockableItems.size());
    // Called directly because `ChangeTabOnClick` returns at once for the current tab, and
    // `currentTab` starts at 0.
    ApplyTab(0);
    if (ModelItems* preview = modelItems.Get()) preview->Init();
    if (eng::ui::Label* label = unlockButtonText.Get()) {
        const PlayerCurrency* wallet = PlayerCurrency::Instance();
        label->SetText(std::to_string(wallet ? wallet->RandomItemLastPrice() : basicPrice));
    }
}

void ItemShop::SetupItem(ShopItem* tile, const Item& data, ShopToggleGroup* group, bool unlocked, int tabIndex) {
    tile->InitItem(data, unlocked, tabIndex);
    ShopToggle* toggle = tile->toggleIsActive.Get();
    if (!toggle) return;
    toggle->SetGroup(group);
    ListenToToggle(*tile);
}

void ItemShop::LoadActiveItems() {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) {
        v3->LoadActiveItems();
        return;
    }
    ApplySavedFlags();
}

const ShopTab* ItemShop::GetTabByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
    return &tabs[static_cast<size_t>(index)];
}

void ItemShop::ChangeTabOnClick(int tabNumber) {
    if (tabNumber == currentTab) return;
    ApplyTab(tabNumber);
}

void ItemShop::ApplyTab(int tabNumber) {
    if (tabNumber < 0 || tabNumber >= static_cast<int>(tabs.size())) return;
    for (size_t t = 0; t < tabs.size(); ++t)
        if (eng::GameObject* tab = tabs[t].tab.Get()) tab->SetActive(static_cast<int>(t) == tabNumber);
    ChangeRotationOfModel(tabNumber);
    // Set before the button is refreshed, because `CurrentTabHasUnlockables` reads it; the other
    // way round, the button would follow the tab just left.
    currentTab = tabNumber;
    if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(CurrentTabHasUnlockables());
}

void ItemShop::HideUnlockButtonsWhenTabExhausted() {
    if (!CurrentTabHasUnlockables())
        if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(false);
}

void ItemShop::ChangeRotationOfModel(int tab) {
    eng::Transform* preview = model.Get();
    // A tab without an entry in `kTabAngles` leaves the model as it is turned. Otherwise only y
    // changes; x and z are kept.
    if (!preview || tab < 0 || tab >= static_cast<int>(std::size(kTabAngles))) return;
    eng::Vector3 angles = preview->eulerAngles();
    angles.y = kTabAngles[tab];
    preview->SetEulerAngles(angles);
}

// Only switches a toggle on; `currentTab` is not written here and changes when `ChangeTabOnClick`
// is called.
void ItemShop::IncreaseOrDecreaseTabNumberOnClick(int amount) {
    if (numberOfTabs <= 0) return;
    int target = currentTab + amount;
    // With 3 tabs, 2 + 1 gives 3 and wraps to 0, and 0 - 1 gives -1 and wraps to 2. Larger steps
    // land on the end tab too: 1 + 5 also gives 0.
    if (target > numberOfTabs - 1) target = 0;
    if (target < 0) target = numberOfTabs - 1;
    if (target < static_cast<int>(tabToggles.size()))
        if (ShopToggle* toggle = tabToggles[static_cast<size_t>(target)].Get()) toggle->SetIsOn(true);
}

void ItemShop::RandomItemWithCrystalOnClick() {
    // A tab with nothing left to unlock sells nothing: no charge, no mission, and its button goes.
    if (!CurrentTabHasUnlockables()) {
        if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(false);
        return;
    }
    if (PayForRandomItem()) UnlockRandomItem();
    const int price = RaiseRandomItemPrice();
    if (eng::ui::Label* label = unlockButtonText.Get()) label->SetText(std::to_string(price));
}

void ItemShop::UnlockRandomItem() {
    // The button is checked after the unlock, since the drawn tile leaves the tab's list only
    // then.
    if (UnlockRandomFrom(currentTab, kPopUpSeconds)) HideUnlockButtonsWhenTabExhausted();
}

void ItemShop::GoBackToMenuFromItemShopOnClick() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    NotifyBackPressed();
}

ShopItem* ItemShop::GetRandomItem() {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) return v3->GetRandomItem();
    return DrawForLevelEnd();
}

ShopItem* ItemShop::ChooseRandomItem() {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) return v3->ChooseRandomItem();
    // Every locked tile of every tab has the same chance here, unlike in `GetRandomItem`, which
    // draws a tab first.
    return DrawAnyLocked(true);
}

void ItemShop::UnlockBonusItem(ItemID id) {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) {
        v3->UnlockBonusItem(id);
        return;
    }
    // The current tab's button goes when its last item was granted elsewhere.
    if (UnlockLocked(id)) HideUnlockButtonsWhenTabExhausted();
}

}  // namespace game
