#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The level-success screen.
class LevelSuccessUI : public eng::Component {
public:
    void Display();
    void Hide();
};

}  // namespace game
