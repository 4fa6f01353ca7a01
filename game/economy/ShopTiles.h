#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "game/economy/ShopItem.h"
#include "game/economy/UnlockedItem.h"

// What the tabbed shop and the third shop do alike with their tiles, so their unlocks and equips cannot drift.
namespace game::shop_tiles {

/// Opens `tile`'s toggle, shows it unlocked, lists it in `unlockedItems` and puts it on.
void MarkUnlocked(ShopItem& tile, std::vector<UnlockedItem>& unlockedItems);
/// The unlock's analytics when asked for; gives whether the unlock is to be saved, for the shop to announce.
bool ReportUnlock(ItemID id, bool sendAnalytics, bool save);
/// The saved flag of `tile` follows its toggle; gives whether it is on, for the shop to announce.
bool FollowToggle(ShopItem& tile, std::vector<UnlockedItem>& unlockedItems);
/// The items whose toggles are on, in tile order.
std::vector<ItemID> Equipped(const std::vector<eng::Handle<ShopItem>>& tiles);

}  // namespace game::shop_tiles
