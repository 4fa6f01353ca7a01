#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "game/economy/PopUp.h"
#include "game/economy/ShopItem.h"
#include "game/economy/UnlockedItem.h"
#include "game/economy/UnlockedItemIDs.h"
#include "game/kit/ItemID.h"

namespace game {

/// Draws over lists of locked tiles, shared by both shops: one list per tab or section.
using UnlockableLists = std::vector<std::vector<eng::Handle<ShopItem>>>;

/// What the tabbed shop and the third shop hold and do alike, so that their unlocks, equips and saved lists cannot
/// drift: the tiles, the locked tiles per tab or section that the random unlock and the rewards may still draw, the
/// unlocked items with their equipped flags (the saved game's list), the equip toggles' handling and the events.
/// Each shop builds its own tiles and keeps its own buttons.
class ItemShopBase : public eng::Component {
public:
    /// The saved game's count of unlocked items; entry i is `UnlockedItemKey(i)` (the item's number) and
    /// `UnlockedItemActiveKey(i)` (1 while worn), in unlock order.
    static constexpr const char* kOwnedItemsCountKey = "ownedItems_Count";
    static std::string UnlockedItemKey(int index);
    static std::string UnlockedItemActiveKey(int index);

    /// Whether `Init` has built the tiles.
    bool IsBuilt() const { return built_; }
    /// Unlocks and equips the tile, takes it out of the draws, sends "Items:Unlocked:{item}" with `sendAnalytics`
    /// and asks for the game to be saved.
    void UnlockItem(ShopItem* tile, bool sendAnalytics);
    /// Raises `OnItemSelected` with the tile's item and its toggle's state; the saved flag follows the toggle.
    void ToggleItem(ShopItem* tile);
    /// The items whose equip toggle is on, in tile order.
    std::vector<ItemID> GetEquipedItems() const;

    /// Fills `unlockedItemsIDs` from the first `count` saved entries, before the shop is built; a repeated id keeps
    /// its first place.
    void LoadSavedItems(int count);
    /// Writes `unlockedItems` as the saved entries and their count.
    void SaveItems() const;

    eng::Handle<PopUp> popUp;
    int basicPrice = 700;
    /// Unlocked tiles with their equipped flag, in unlock order (a free first tile only once re-unlocked).
    std::vector<UnlockedItem> unlockedItems;
    /// Unlocked items with their equipped flag, as loaded, in unlock order.
    UnlockedItemIDs unlockedItemsIDs;
    /// Per tab or section, the locked tiles the random unlock and the rewards may still draw.
    UnlockableLists unlockableItems;
    std::vector<eng::Handle<ShopItem>> xMasItems;
    std::vector<eng::Handle<ShopItem>> allItems;
    /// An item put on (true) or taken off (false); the hero's item display and the preview model follow it.
    eng::Event<ItemShopBase, ItemID, bool> OnItemSelected;
    /// An unlock that asks to be saved (`UnlockItem`), after its analytics: the saved game writes it.
    eng::Event<ItemShopBase> ItemUnlockedToSave;
    /// The back control was pressed: the screens close the shop and show the menu with its level bar.
    eng::Event<ItemShopBase> BackPressed;

protected:
    /// Empties the tiles and lists before a build.
    void ClearInventory();
    void MarkBuilt() { built_ = true; }
    /// The tile's toggle changes reach `ToggleItem`.
    void ListenToToggle(ShopItem& tile);
    /// Lists a built tile; a seasonal one also among the seasonal tiles.
    void AddTile(ShopItem& tile, bool xMas);
    /// Unlocks the saved items again in the order they were unlocked, which the next save keeps. Nothing new is
    /// unlocked, so nothing is saved: the stored equipped flags stay until `ApplySavedFlags`.
    void RestoreSavedItems();
    /// Puts the saved equipped flags back on the unlocked tiles.
    void ApplySavedFlags();
    bool HasUnlockables(int list) const;
    /// Charges `basicPrice` with its haptic and mission when the balance holds it; whether it was charged.
    bool PayForRandomItem();
    /// Unlocks a tile of `list` drawn with the global generator, shows it on the popup for `popUpSeconds`; whether
    /// one was unlocked.
    bool UnlockRandomFrom(int list, float popUpSeconds);
    /// Unlocks the locked tile of `id` with analytics; whether there was one.
    bool UnlockLocked(ItemID id);
    /// Any locked tile, drawn with the global generator (first reseeded from the clock's ticks when asked).
    ShopItem* DrawAnyLocked(bool reseedFromClock) const;
    /// The level-end draw over the locked tiles (see `DrawLevelEndItem`).
    ShopItem* DrawForLevelEnd() const;
    void NotifyBackPressed() { BackPressed.Invoke(); }

private:
    void Unlock(ShopItem* tile, bool sendAnalytics, bool save);
    eng::Coroutine PopUpRoutine(float seconds);

    bool built_ = false;
};

/// The level-end draw over `lists`: the item "FIRST_ITEM_CUSTOM_ID" names while nothing is unlocked yet and the
/// level index is at most 4, else (after reseeding the global generator from the clock's millisecond) a list at
/// random among those with a tile, then a tile of it. None when nothing is left, or when the named item is not
/// among the locked tiles.
ShopItem* DrawLevelEndItem(const UnlockableLists& lists, bool anythingUnlocked);
/// Removes `tile` from every list; whether it was in one.
bool RemoveUnlockable(UnlockableLists& lists, const ShopItem* tile);

/// The random-item price after a tap: 700 × "RANDOM_ITEM_PRICE_INCREASE" × the multiplier before the tap + 700, in
/// single precision, its whole part.
int RandomItemPrice(float priceIncrease, int multiplier);
/// Stores the next random-item price in the wallet and raises its multiplier (at most 3); the price shown.
int RaiseRandomItemPrice();

}  // namespace game
