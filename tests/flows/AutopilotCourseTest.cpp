#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "game/flow/SaveGameManager.h"
#include "support/GameWorld.h"

namespace app {
namespace {

struct Course {
    int levelIndex;
    const char* pieces;  // what the level's track holds that the autopilot must handle
    int corners;
};

// What the player heard: parts taken, hazards hit, corners turned.
struct Played {
    int good = 0, bad = 0, hits = 0, corners = 0;
};

Played PlayCourse(int levelIndex) {
    support::GameWorld world;
    world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, levelIndex);
    world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    world.LoadSceneNow(support::kSplashScene);
    Autopilot autopilot;
    // The saved progress of a player who has reached the level, then the game as the app plays it, long enough to
    // run the whole track.
    for (int frame = 0; frame < 60 * 45; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
    }
    Played played;
    for (const auto& r : world.Trace().OfKind("sound")) {
        const std::string type = r.value("type", std::string());
        played.good += type == "Game_CollectGood";
        played.bad += type == "Game_CollectBad";
        played.hits += type.rfind("Obstacle_", 0) == 0;
        played.corners += type == "Foot_TurnCorner";
    }
    return played;
}

TEST(AutopilotCourse, TakesTheLevelHerosPartsPastHazardsAndRoundCorners) {
    const Course courses[] = {
        {1, "low barrier, split path, key bridge", 0},
        {3, "laser gates, hammers, a left corner", 1},
        {5, "a jump pad, grunts, a left corner", 1},
        {6, "an edge drop, rockets, a right corner", 1},
        {8, "a step down, ice, a full-hero pickup, a right corner", 1},
    };
    for (const Course& c : courses) {
        const Played played = PlayCourse(c.levelIndex);
        // Six pickup platforms and three safety platforms, each with one of the level hero's parts.
        EXPECT_GE(played.good, 9) << c.pieces;
        EXPECT_EQ(played.bad, 0) << c.pieces;
        EXPECT_EQ(played.hits, 0) << c.pieces;
        EXPECT_EQ(played.corners, c.corners) << c.pieces;
    }
}

}  // namespace
}  // namespace app
