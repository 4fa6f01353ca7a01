#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The boosted-start offer and its drones.
class BoostedStartManager : public SceneSingleton<BoostedStartManager> {
public:
    /// Opens the boosted-start offer when it is due.
    void Init();
};

}  // namespace game
