#pragma once

#include <vector>

#include "eng/scene/GameObject.h"
#include "game/kit/ItemID.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// One shop item's model as worn by a hero (designer data).
struct Equipment {
    ItemID id = ItemID::None;
    eng::Handle<eng::GameObject> itemReference;
};

/// Shows the shop items the player equips on the hero model, one item per body slot.
class PlayerItems : public SceneSingleton<PlayerItems> {
public:
    /// Follows the live item shop's selections.
    void Init();
    /// Shows (`shouldTrigger`) or hides one item; showing it hides the other item of its slot.
    void TriggerItem(ItemID itemToUnlock, bool shouldTrigger);

    /// Every item model the hero can wear.
    std::vector<Equipment> allItems;
};

}  // namespace game
