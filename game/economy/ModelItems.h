#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "game/economy/PlayerItems.h"

namespace game {

/// The items on the shop's preview model: it follows what the live tabbed shop puts on and takes off.
class ModelItems : public eng::Component {
public:
    /// Follows the live tabbed shop's `OnItemSelected`; once, even when asked again.
    void Init();
    /// Shows or hides the model object of every entry of `id`.
    void TriggerModelItem(ItemID id, bool show);

    std::vector<Equipment> allItems;
};

}  // namespace game
