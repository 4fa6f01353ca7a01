#pragma once

#include <functional>
#include <vector>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PopUp.h"
#include "game/economy/ShopItem.h"
#include "game/economy/UnlockedItem.h"
#include "game/economy/UnlockedItemIDs.h"
#include "game/kit/ItemID.h"

namespace game {

class ModelItems;

/// Draws over lists of locked tiles, shared by both shops: one list per tab or section.
using UnlockableLists = std::vector<std::vector<eng::Handle<ShopItem>>>;

/// The level-end draw over `lists`: the item "FIRST_ITEM_CUSTOM_ID" names while nothing is unlocked yet and the
/// level index is at most 4, else (after reseeding the global generator from the clock's millisecond) a list at
/// random among those with a tile, then a tile of it. None when nothing is left, or when the named item is not
/// among the locked tiles.
ShopItem* DrawLevelEndItem(const UnlockableLists& lists, bool anythingUnlocked);
/// Removes `tile` from every list; whether it was in one.
bool RemoveUnlockable(UnlockableLists& lists, const ShopItem* tile);

/// The tabbed item shop: one tab per slot of the hero (hand, head, back), each with its free first item and its
/// locked items, which the player unlocks at random for gems or receives as rewards, and equips with one toggle per
/// item (at most one per tab). The saved game fills `unlockedItemsIDs` before the shop is built and stores
/// `unlockedItems`.
class ItemShop : public eng::Component {
public:
    /// The tabbed shop that was built last; set when a shop is created and again by `Init`.
    static eng::Handle<ItemShop> instance;

    /// Builds the tiles of every tab: the first item free and equipped, the saved items unlocked again in the order
    /// they were unlocked, seasonal items never offered; then selects tab 0. Once at start-up.
    void Init();
    /// Puts the saved equipped flags back on the unlocked tiles; once, late in the start-up (on the third shop while
    /// it is the live one, as the start-up asks the shop in `UIManager::CurrentItemShop`).
    void LoadActiveItems();
    /// Whether `Init` has built the tiles.
    bool IsBuilt() const { return built_; }

    void SetupItem(ShopItem* tile, const Item& data, ShopToggleGroup* group, bool unlocked, int tabIndex);
    /// Unlocks and equips the tile, sends "Items:Unlocked:{item}" with `sendAnalytics` and saves the game.
    void UnlockItem(ShopItem* tile, bool sendAnalytics);
    /// Raises `OnItemSelected` with the tile's item and its toggle's state.
    void ToggleItem(ShopItem* tile);
    /// The items whose equip toggle is on, in tile order.
    std::vector<ItemID> GetEquipedItems() const;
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
    eng::Coroutine PopUpRoutine();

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
    /// An item put on (true) or taken off (false); the hero's item display and the preview model follow it.
    eng::Event<ItemShop, ItemID, bool> OnItemSelected;
    /// An unlock that asks to be saved (`UnlockItem`), after its analytics: the saved game writes it.
    eng::Event<ItemShop> ItemUnlockedToSave;
    /// The back control was pressed: the screens close the shop and show the menu with its level bar.
    eng::Event<ItemShop> BackPressed;
    /// Per tab, the locked tiles the random unlock and the rewards may still draw.
    UnlockableLists spawnedItems;
    /// Unlocked tiles with their equipped flag, in unlock order (the free first tiles only once re-unlocked).
    std::vector<UnlockedItem> unlockedItems;
    /// The preview model, turned per tab.
    eng::Handle<eng::Transform> model;
    eng::Handle<PopUp> popUp;
    /// Unlocked items with their equipped flag, as loaded, in unlock order.
    UnlockedItemIDs unlockedItemsIDs;
    int currentTab = 0;
    int numberOfTabs = 0;
    int basicPrice = 700;
    std::vector<eng::Handle<ShopItem>> xMasItems;
    std::vector<eng::Handle<ShopItem>> allItems;

protected:
    void OnCreate() override;

private:
    void ApplyTab(int tabNumber);
    void Unlock(ShopItem* tile, bool sendAnalytics, bool save);
    bool CurrentTabHasUnlockables() const;

    bool built_ = false;
};

/// The random-item price after a tap: 700 × "RANDOM_ITEM_PRICE_INCREASE" × the multiplier before the tap + 700, in
/// single precision, its whole part.
int RandomItemPrice(float priceIncrease, int multiplier);
/// Stores the next random-item price in the wallet and raises its multiplier (at most 3); the price shown.
int RaiseRandomItemPrice();

}  // namespace game
