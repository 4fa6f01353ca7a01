/*
 * Picks the scenery world from the level index and has the worlds configuration switch to it. Init
 * applies the result unconditionally, while UpdateWorld compares it with the remembered index and
 * acts only on a change.
 */
#include "game/gameplay/WorldManager.h"

#include "game/gameplay/LevelManager.h"
#include "game/records/WorldsConfiguration.h"

namespace game {

void WorldManager::Init() {
    const WorldsConfiguration* worlds = WorldsConfiguration::Instance();
    if (!worlds || !worlds->ExistWorlds()) return;
    Apply(CalculateWorldIndex());
}

void WorldManager::UpdateWorld() {
    const WorldsConfiguration* worlds = WorldsConfiguration::Instance();
    if (!worlds || !worlds->ExistWorlds()) return;
    const int index = CalculateWorldIndex();
    if (index != currentWorldIndex) Apply(index);
}

// World 0 is remembered as current, so the next UpdateWorld switches back if the level calls for
// another.
void WorldManager::SetBonusLevelWorld() { Apply(0); }

int WorldManager::CalculateWorldIndex() const {
    const WorldsConfiguration* worlds = WorldsConfiguration::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!worlds || !worlds->ExistWorlds() || !levels) return 0;
    const int count = static_cast<int>(worlds->LoadedWorlds().size());
    // The growing index, not the catalogue entry it plays: the worlds keep cycling after the levels loop.
    const int index = levels->CurrentLevelIndex() < 0 ? 0 : levels->CurrentLevelIndex();
    // Five levels per world, then round again: with 3 worlds, level index 12 gives 2 and index 15
    // gives 3 % 3 = 0. The count must not be zero here.
    return (index / 5) % count;
}

void WorldManager::Apply(int worldIndex) {
    currentWorldIndex = worldIndex;
    if (WorldsConfiguration* worlds = WorldsConfiguration::Instance(); worlds && worlds->ExistWorlds())
        worlds->UpdateWorld(worldIndex);
}

}  // namespace game
