#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "game/flow/SaveGameManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

struct Finish {
    int levelIndex;
    const char* what;
    std::vector<const char*> remoteSwitches;
    // Animator triggers that must have been set, as "object:trigger".
    std::vector<const char*> triggers;
};

// A level played from the menu by the autopilot, as the app plays it, by a player who has reached it.
struct Played {
    std::vector<std::string> phases;
    std::vector<std::string> triggers;
};

Played PlayLevel(const Finish& f) {
    support::GameWorld world;
    world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, f.levelIndex);
    world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    for (const char* name : f.remoteSwitches) Orbane::Config::PexoDatabase().Booleans.AddOrSet(name, true);
    world.LoadSceneNow(support::kSplashScene);
    Autopilot autopilot(7);
    Played played;
    for (int frame = 0; frame < 60 * 70; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        played.phases = world.Phases("GameManager SM");
        if (std::count(played.phases.begin(), played.phases.end(), "Gameplay") > 1) break;
    }
    for (const auto& r : world.Trace().OfKind("animator"))
        if (r.value("op", std::string()) == "trigger")
            played.triggers.push_back(r.value("object", std::string()) + ":" + r.value("name", std::string()));
    return played;
}

// Tapping as a person does, the autopilot wins the tap fight, the punching machine and the mid-level boss of the
// shipped levels.
TEST(AutopilotFinishes, WinsTheFightsOfTheShippedLevels) {
    const Finish finishes[] = {
        {4, "the boss fight of level 5", {}, {"CompositeBody:FinalBlow"}},
        {6,
         "the mid-level boss and the punching machine of level 7",
         {"BOSS_MID_LEVEL", "PUNCHING_MACHINE_INSTEAD_OF_BOSS"},
         {"MidLevelBoss:FlyUp", "PunchingMachine:BigHit"}},
    };
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.what);
        const Played played = PlayLevel(f);
        const auto gameplay = std::find(played.phases.begin(), played.phases.end(), "Gameplay");
        ASSERT_NE(gameplay, played.phases.end());
        ASSERT_NE(gameplay + 1, played.phases.end());
        EXPECT_EQ(*(gameplay + 1), "LevelSuccess");
        for (const char* trigger : f.triggers)
            EXPECT_NE(std::find(played.triggers.begin(), played.triggers.end(), trigger), played.triggers.end())
                << trigger;
    }
}

}  // namespace
}  // namespace app
