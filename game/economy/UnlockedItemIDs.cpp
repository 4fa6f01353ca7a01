/*
 * Keeps the list unique by searching it linearly before each append; both queries share that
 * search.
 */
#include "game/economy/UnlockedItemIDs.h"

#include <algorithm>

namespace game {

bool UnlockedItemIDs::Add(ItemID id, bool equipped) {
    if (Contains(id)) return false;
    items_.push_back(UnlockedItem{id, equipped});
    return true;
}

// An item held but not equipped gives an optional containing false, so presence is tested and not
// the flag.
bool UnlockedItemIDs::Contains(ItemID id) const { return Equipped(id).has_value(); }

std::optional<bool> UnlockedItemIDs::Equipped(ItemID id) const {
    const auto it = std::ranges::find(items_, id, &UnlockedItem::id);
    if (it == items_.end()) return std::nullopt;
    return it->isActive;
}

}  // namespace game
