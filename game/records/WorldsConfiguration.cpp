/*
 * Holds the list of visual worlds and applies one of them to the global render settings,
 * remembering its index for later lookups.
 */
#include "game/records/WorldsConfiguration.h"

#include "eng/core/Format.h"
#include "eng/render/RenderSettings.h"

namespace game {

void WorldsConfiguration::UpdateWorld(int worldIndex) {
    if (worldIndex < 0 || worldIndex >= static_cast<int>(worldsNoEnv.size())) {
        eng::Debug::LogError(eng::Format("World {0} does not exist ({1} configured)", worldIndex, worldsNoEnv.size()));
        return;
    }
    currentWorldIndex = worldIndex;
    const World& world = worldsNoEnv[static_cast<size_t>(worldIndex)];
    eng::RenderSettings::SetSkybox(world.SkyboxMat);
    eng::RenderSettings::SetFogColor(world.FogColor);
}

// Checks the range again because the index starts at 0 even with an empty list, and both fields
// are public. The pointer goes into the vector, so changing the list can invalidate it.
const World* WorldsConfiguration::CurrentWorld() const {
    if (currentWorldIndex < 0 || currentWorldIndex >= static_cast<int>(worldsNoEnv.size())) return nullptr;
    return &worldsNoEnv[static_cast<size_t>(currentWorldIndex)];
}

}  // namespace game
