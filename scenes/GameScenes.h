#pragma once

#include "eng/World.h"

namespace scenes {

/// Registers the game's scenes in build order: "Splash" (0), "Game" (1), "LevelEditor" (2), "Equip" (3), and
/// wires the meta packages (`WireMetaPackages`).
void RegisterGameScenes(eng::World& world);

}  // namespace scenes
