#pragma once

#include <functional>
#include <vector>

#include "game/economy/PlayerItems.h"
#include "game/kit/ItemID.h"
#include "kit/SceneSingleton.h"

namespace game {

class ItemShop;

/// Shows on the city builder's avatar the items equipped in the older item shop, each time it is enabled.
class PlayerItemsCityBuilder : public kit::SceneSingleton<PlayerItemsCityBuilder> {
public:
    /// Every item model of the avatar (designer data).
    std::vector<Equipment> allItems;
    /// The items equipped when the avatar was last enabled.
    std::vector<ItemID> equipedItems;
    /// The older item shop in use; the scene hands it down from the screens, which hold it.
    std::function<ItemShop*()> itemShopSource;

protected:
    /// Takes the older shop's equipped items and shows exactly those.
    void OnEnable() override;
};

}  // namespace game
