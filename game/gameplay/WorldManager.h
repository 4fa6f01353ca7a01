#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// Gives every block of five levels one visual world, cycling through the configured worlds; bonus levels are
/// played in world 0.
class WorldManager : public kit::SceneSingleton<WorldManager> {
public:
    /// Applies the world of the current level; once at start-up.
    void Init();
    /// At every level load: applies the current level's world when it differs from the one applied.
    void UpdateWorld();
    /// Applies world 0.
    void SetBonusLevelWorld();
    /// (`CurrentLevelIndex` / 5) modulo the number of worlds; 0 without worlds.
    int CalculateWorldIndex() const;

    int currentWorldIndex = 0;

private:
    void Apply(int worldIndex);
};

}  // namespace game
