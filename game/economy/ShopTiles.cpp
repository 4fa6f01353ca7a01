/*
 * Works on the tiles' toggles and on the list of unlocked items that mirrors them. `MarkUnlocked`
 * adds an entry and `FollowToggle` later refreshes its flag, while `Equipped` reads the toggles
 * themselves and not the list.
 */
#include "game/economy/ShopTiles.h"

#include "game/services/AnalyticsManager.h"

namespace game::shop_tiles {

void MarkUnlocked(ShopItem& tile, std::vector<UnlockedItem>& unlockedItems) {
    ShopToggle* toggle = tile.toggleIsActive.Get();
    if (toggle) toggle->interactable = true;
    tile.SetUnlockedStatus(true);
    // Listed before the toggle goes on, so a listener of that change which calls `FollowToggle`
    // finds the entry. Until then the flag holds the toggle's earlier state.
    unlockedItems.push_back(UnlockedItem{tile.id, toggle && toggle->isOn(), &tile});
    if (toggle) toggle->SetIsOn(true);
}

bool ReportUnlock(ItemID id, bool sendAnalytics, bool save) {
    if (sendAnalytics)
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NewItemUnlocked(id);
    return save;
}

bool FollowToggle(ShopItem& tile, std::vector<UnlockedItem>& unlockedItems) {
    const ShopToggle* toggle = tile.toggleIsActive.Get();
    const bool on = toggle && toggle->isOn();
    // Matched by tile and not by id, so entries without a tile stay as they are.
    for (UnlockedItem& unlocked : unlockedItems)
        if (unlocked.tile.Get() == &tile) unlocked.isActive = on;
    return on;
}

std::vector<ItemID> Equipped(const std::vector<eng::Handle<ShopItem>>& tiles) {
    std::vector<ItemID> equipped;
    for (const auto& handle : tiles)
        if (const ShopItem* tile = handle.Get())
            if (const ShopToggle* toggle = tile->toggleIsActive.Get(); toggle && toggle->isOn())
                equipped.push_back(tile->id);
    return equipped;
}

}  // namespace game::shop_tiles
