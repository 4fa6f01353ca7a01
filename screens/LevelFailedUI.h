#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The level-failed screen.
class LevelFailedUI : public eng::Component {
public:
    void Display();
    void Hide();
    /// The screen offers the level skip (a loss at a finish) instead of the revive.
    void EnableSkip();
    /// The screen offers the revive video.
    void EnableRevive();

    bool offersSkip = false;
    bool offersRevive = false;
};

}  // namespace game
