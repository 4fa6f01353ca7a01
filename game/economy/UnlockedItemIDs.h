#pragma once

#include <optional>
#include <vector>

#include "game/economy/UnlockedItem.h"

namespace game {

/// The unlocked items a shop is built from, each id once with its equipped flag, in the order they were unlocked:
/// the saved list's order, which the shop's tiles and the next save keep.
class UnlockedItemIDs {
public:
    using const_iterator = std::vector<UnlockedItem>::const_iterator;

    /// Appends `id`; an id already held keeps its place and flag, and false is returned.
    bool Add(ItemID id, bool equipped);
    bool Contains(ItemID id) const;
    /// The equipped flag of `id`, or nullopt when it is not held.
    std::optional<bool> Equipped(ItemID id) const;

    const std::vector<UnlockedItem>& Items() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

private:
    std::vector<UnlockedItem> items_;
};

}  // namespace game
