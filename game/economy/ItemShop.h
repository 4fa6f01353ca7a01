#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "game/economy/UnlockedItem.h"
#include "game/economy/UnlockedItemIDs.h"
#include "game/kit/ItemID.h"

namespace game {

/// The tabbed item shop. The saved game fills `unlockedItemsIDs` before the shop is built and stores
/// `unlockedItems`.
class ItemShop : public eng::Component {
public:
    /// Builds the shop: every unlocked item becomes an unlocked tile, equipped as saved, in unlock order.
    void Init();
    /// Puts the equipped items on the hero; the equipped flags are already on the tiles `Init` built, and the
    /// hero's item display takes them from there.
    void LoadActiveItems();
    /// The items whose equip toggle is on.
    std::vector<ItemID> GetEquipedItems() const;

    /// Unlocked items with their equipped flag, as loaded, in unlock order.
    UnlockedItemIDs unlockedItemsIDs;
    /// Unlocked tiles, in unlock order.
    std::vector<UnlockedItem> unlockedItems;
    /// An item put on (true) or taken off (false) in the shop; the hero's item display follows it.
    eng::Event<ItemID, bool> OnItemSelected;
};

}  // namespace game
