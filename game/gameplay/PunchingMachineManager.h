#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The punching machine that replaces the boss at some finish lines.
class PunchingMachineManager : public SceneSingleton<PunchingMachineManager> {
public:
    /// Starts charging the punch.
    void StartPunchingMachine() {
        isPunching = true;
        ++starts;
    }

    bool isPunching = false;
    int starts = 0;
};

}  // namespace game
