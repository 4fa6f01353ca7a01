#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "game/economy/ItemShop.h"

namespace game {

/// The third item shop, used instead of the older ones while "EQUIPMENTSHOP_V3" is on. The saved game fills
/// `unlockedItemsIDs` before the shop is built and stores `unlockedItems`.
class ItemShopV3 : public eng::Component {
public:
    /// Builds the shop; once at start-up.
    void Init();
    /// Puts the equipped items on the hero; the equipped flags are already on the tiles `Init` built, and the
    /// hero's item display takes them from there.
    void LoadActiveItems();

    UnlockedItemIDs unlockedItemsIDs;
    std::vector<UnlockedItem> unlockedItems;
    /// An item put on (true) or taken off (false) in the shop; the hero's item display follows it.
    eng::Event<ItemID, bool> OnItemSelected;
};

}  // namespace game
