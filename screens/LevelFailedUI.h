#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The level-failed screen.
class LevelFailedUI : public eng::Component {
public:
    void Display();
    void Hide();
};

}  // namespace game
