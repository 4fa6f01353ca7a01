#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "scenes/GameScenes.h"
#include "sdk/variables/Config.h"

namespace coretest {

constexpr float kFrame = 1.0f / 60;

/// A world with the game's scenes registered; `Start` loads one and runs the frame that starts it.
struct GameSceneTest : ::testing::Test {
    eng::testing::World world;

    GameSceneTest() { scenes::RegisterGameScenes(world); }

    void Start(int buildIndex = 1) {
        world.LoadSceneNow(buildIndex);
        world.StepFrame(kFrame);
    }
    game::GameManager& Flow() { return *game::GameManager::Instance(); }
    game::LevelManager& Levels() { return *game::LevelManager::Instance(); }
    std::vector<std::string> Phases() const { return world.Phases("GameManager SM"); }
    /// Phases entered since `mark` phase changes had been traced.
    std::vector<std::string> PhasesSince(size_t mark) const {
        auto all = Phases();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
    }
    /// Placements of the ads requested so far.
    std::vector<std::string> AdRequests() {
        std::vector<std::string> out;
        for (const auto& r : world.Trace().OfKind("ad")) out.push_back(r.value("placement", std::string()));
        return out;
    }
    static Orbane::PexoDatabase& Remote() { return Orbane::Config::PexoDatabase(); }
};

}  // namespace coretest
