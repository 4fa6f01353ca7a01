#pragma once

#include <functional>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/ShopItem.h"
#include "game/kit/ItemID.h"

namespace game {

class ModelItems;

/// The tabbed item shop: one tab per slot of the hero (hand, head, back), each with its free first item and its
/// locked items, which the player unlocks at random for gems or receives as rewards, and equips with one toggle per
/// item (at most one per tab). The saved game fills `unlockedItemsIDs` before the shop is built and stores
/// `unlockedItems`; `unlockableItems` holds one list per tab.
class ItemShop : public ItemShopBase {
public:
    /// The tabbed shop that was built last; set when a shop is created and again by `Init`.
    static eng::Handle<ItemShop> instance;

    /// Builds the tiles of every tab: the first item free and equipped, the saved items unlocked again in the order
    /// they were unlocked, seasonal items never offered; then selects tab 0. Once at start-up.
    void Init();
    /// Puts the saved equipped flags back on the unlocked tiles; once, late in the start-up (on the third shop while
    /// it is the live one, as the start-up asks the shop in `UIManager::CurrentItemShop`).
    void LoadActiveItems();

    void SetupItem(ShopItem* tile, const Item& data, ShopToggleGroup* group, bool unlocked, int tabIndex);
    /// The tab's record; nullptr for an index outside the tabs.
    const ShopTab* GetTabByIndex(int index) const;

    void ChangeTabOnClick(int tabNumber);
    /// Switches on the toggle of the tab `amount` away, wrapping around at both ends.
    void IncreaseOrDecreaseTabNumberOnClick(int amount);
    /// The random unlock of the current tab for `basicPrice` gems; the shown price rises by its rule.
    void RandomItemWithCrystalOnClick();
    /// The back control: a haptic, then `BackPressed`.
    void GoBackToMenuFromItemShopOnClick();
    /// Turns the preview model to face the tab's slot.
    void ChangeRotationOfModel(int tab);
    /// Unlocks a locked tile of the current tab drawn with the global generator, with the popup.
    void UnlockRandomItem();

    /// The level-end random item (see `DrawLevelEndItem`); while "EQUIPMENTSHOP_V3" is on, from the third shop.
    ShopItem* GetRandomItem();
    /// The loot box's and the daily rewards' item: any locked tile, after reseeding the global generator from the
    /// clock; while "EQUIPMENTSHOP_V3" is on, from the third shop.
    ShopItem* ChooseRandomItem();
    /// Unlocks the locked tile of `id` (with analytics); any other id changes nothing. While "EQUIPMENTSHOP_V3" is
    /// on, in the third shop.
    void UnlockBonusItem(ItemID id);

    /// The tile template.
    std::function<eng::GameObject*()> item;
    std::vector<ShopTab> tabs;
    eng::Handle<ModelItems> modelItems;
    eng::Handle<eng::GameObject> unlockButtons;
    eng::Handle<eng::ui::Label> unlockButtonText;
    std::vector<eng::Handle<ShopToggle>> tabToggles;
    /// The preview model, turned per tab.
    eng::Handle<eng::Transform> model;
    int currentTab = 0;
    int numberOfTabs = 0;

protected:
    void OnCreate() override;

private:
    void ApplyTab(int tabNumber);
    bool CurrentTabHasUnlockables() const { return HasUnlockables(currentTab); }
    void HideUnlockButtonsWhenTabExhausted();
};

}  // namespace game
