#pragma once

#include "eng/scene/Component.h"

namespace game {

/// An item shop screen.
class ItemShop : public eng::Component {
public:
    /// Applies the equipped items.
    void LoadActiveItems();
};

}  // namespace game
