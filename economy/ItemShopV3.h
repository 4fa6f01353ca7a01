#pragma once

#include <map>
#include <vector>

#include "economy/ItemShop.h"
#include "eng/scene/Component.h"

namespace game {

/// The third item shop, used instead of the older ones while "EQUIPMENTSHOP_V3" is on. The saved game fills
/// `unlockedItemsIDs` before the shop is built and stores `unlockedItems`.
class ItemShopV3 : public eng::Component {
public:
    /// Builds the shop; once at start-up.
    void Init();
    /// Applies the equipped items.
    void LoadActiveItems();

    std::map<ItemID, bool> unlockedItemsIDs;
    std::vector<UnlockedItem> unlockedItems;
};

}  // namespace game
