#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The tap charge at the end of a level.
class PlayerFinishTap : public SceneSingleton<PlayerFinishTap> {
public:
    /// Starts a charge from no walls.
    void StartTap();

    /// The charge counts taps.
    bool isCharging = false;
    /// How far the charge has come, in walls.
    float wallNumber = 0;
};

}  // namespace game
