#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The visual world of the level being played.
class WorldManager : public SceneSingleton<WorldManager> {
public:
    void Init();
    /// Bonus levels are played in world 0.
    void SetBonusLevelWorld();

    int currentWorldIndex = 0;
};

}  // namespace game
