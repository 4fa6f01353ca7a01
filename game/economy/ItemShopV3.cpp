#include "game/economy/ItemShopV3.h"

namespace game {

void ItemShopV3::Init() {
    unlockedItems.clear();
    for (const auto& [id, equipped] : unlockedItemsIDs) unlockedItems.push_back(UnlockedItem{id, equipped});
}

void ItemShopV3::LoadActiveItems() {}

}  // namespace game
