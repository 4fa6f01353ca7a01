#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace support {

/// A test of the game's scenes as the app loads them: `Start` loads one and runs the frame that starts it.
struct GameSceneTest : ::testing::Test {
    GameWorld world;

    void Start(int buildIndex = kGameScene) { world.Start(buildIndex); }
    static game::GameManager& Flow();
    static game::LevelManager& Levels();
    /// The phases the game's phase machine went through, as traced.
    std::vector<std::string> Phases() const;
    /// Phases entered since `mark` phase changes had been traced.
    std::vector<std::string> PhasesSince(size_t mark) const;
    /// Placements of the ads requested so far.
    std::vector<std::string> AdRequests() const { return world.AdRequests(); }
    static Orbane::PexoDatabase& Remote();
};

}  // namespace support
