#pragma once

#include "game/kit/ItemID.h"

namespace game {

/// An item the player has unlocked in a shop: the item and whether its equip toggle is on.
struct UnlockedItem {
    ItemID id = ItemID::None;
    bool isActive = false;

    bool operator==(const UnlockedItem&) const = default;
};

}  // namespace game
