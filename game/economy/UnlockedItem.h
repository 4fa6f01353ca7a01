#pragma once

#include "eng/core/Object.h"
#include "game/kit/ItemID.h"

namespace game {

class ShopItem;

/// An item the player has unlocked in a shop: the item, whether its equip toggle is on, and the shop's tile of it
/// (none in the saved list the shop is built from).
struct UnlockedItem {
    ItemID id = ItemID::None;
    bool isActive = false;
    eng::Handle<ShopItem> tile{};

    /// The item and its flag; the tile is where it is shown, not what was unlocked.
    bool operator==(const UnlockedItem& other) const { return id == other.id && isActive == other.isActive; }
};

}  // namespace game
