#pragma once

#include <string>
#include <vector>

#include "game/records/World.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The visual worlds the levels cycle through, and the one applied to the scene.
class WorldsConfiguration : public kit::SceneSingleton<WorldsConfiguration> {
public:
    /// Whether any world is configured.
    bool ExistWorlds() const { return !worldsNoEnv.empty(); }
    /// Remembers `worldIndex` and gives the scene that world's skybox and fog; an index outside the list is
    /// logged and changes nothing.
    void UpdateWorld(int worldIndex);
    /// The world at `currentWorldIndex`, or nullptr when there is none.
    const World* CurrentWorld() const;
    const std::vector<World>& LoadedWorlds() const { return worldsNoEnv; }

    std::vector<World> worldsNoEnv;
    int currentWorldIndex = 0;
    /// The platforms' material; nothing reads it.
    std::string PlatformMat;
    /// Editor aids: re-apply world `forceCurrentWorld` (1-based) when a field changes with `forceRefresh` set.
    bool forceRefresh = false;
    int forceCurrentWorld = 1;
};

}  // namespace game
