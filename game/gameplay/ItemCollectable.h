#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The level's item pickup.
class ItemCollectable : public eng::Component {
public:
    void Init();
};

}  // namespace game
