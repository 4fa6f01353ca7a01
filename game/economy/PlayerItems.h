#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "eng/scene/GameObject.h"
#include "game/kit/ItemID.h"
#include "kit/SceneSingleton.h"

namespace game {

class ItemShopBase;

/// One shop item's model as worn by a hero (designer data).
struct Equipment {
    ItemID id = ItemID::None;
    eng::Handle<eng::GameObject> itemReference;
};

/// Shows the shop items the player equips on the hero model, one item per body slot.
class PlayerItems : public kit::SceneSingleton<PlayerItems> {
public:
    /// Follows the live item shop's selections (`itemShopSource`). Once at start.
    void Init();
    /// Shows (`shouldTrigger`) or hides one item; showing it hides the other items of its slot and sends the
    /// design event "Items:Selected:<name>".
    void TriggerItem(ItemID itemToUnlock, bool shouldTrigger);

    /// Every item model the hero can wear.
    std::vector<Equipment> allItems;
    /// The live item shop: the third shop while "EQUIPMENTSHOP_V3" is on, else the older shop in use; the scene
    /// hands it down from the screens, which hold them.
    std::function<ItemShopBase*()> itemShopSource;
};

/// The slot key of an item: the first 3 letters of its name when the name is longer than 4 letters ("Hea" for
/// `Head_Fire`), else the whole name. Two items of one key exclude each other.
std::string_view ItemSlotKey(ItemID item);

}  // namespace game
