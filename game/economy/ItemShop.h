#pragma once

#include <map>
#include <vector>

#include "eng/scene/Component.h"
#include "game/kit/ItemID.h"

namespace game {

/// An item the player has unlocked in a shop: the item and whether its equip toggle is on.
struct UnlockedItem {
    ItemID id = ItemID::None;
    bool isActive = false;
};

/// The tabbed item shop. The saved game fills `unlockedItemsIDs` before the shop is built and stores
/// `unlockedItems`.
class ItemShop : public eng::Component {
public:
    /// Builds the shop: every unlocked item becomes an unlocked tile, equipped as saved.
    void Init();
    /// Puts the equipped items on the hero; the equipped flags are already on the tiles `Init` built, and the
    /// hero's item display takes them from there.
    void LoadActiveItems();
    /// The items whose equip toggle is on.
    std::vector<ItemID> GetEquipedItems() const;

    /// Unlocked items with their equipped flag, as loaded.
    std::map<ItemID, bool> unlockedItemsIDs;
    /// Unlocked tiles, in unlock order.
    std::vector<UnlockedItem> unlockedItems;
};

}  // namespace game
