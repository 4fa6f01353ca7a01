#include "game/economy/ItemShop.h"

namespace game {

void ItemShop::Init() {
    unlockedItems.clear();
    for (const auto& [id, equipped] : unlockedItemsIDs) unlockedItems.push_back(UnlockedItem{id, equipped});
}

void ItemShop::LoadActiveItems() {}

std::vector<ItemID> ItemShop::GetEquipedItems() const {
    std::vector<ItemID> equipped;
    for (const UnlockedItem& item : unlockedItems)
        if (item.isActive) equipped.push_back(item.id);
    return equipped;
}

}  // namespace game
