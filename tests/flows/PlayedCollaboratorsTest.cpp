#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "flows/WholeGame.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The screens reach what they cannot work without through the warning lookup, and most of them only show in play:
// the level ends, the offers, the rewards and the meta panels. A game the autopilot plays through them, from the
// splash on, must log no missing collaborator.
TEST(PlayedCollaborators, LevelsPlayedThroughTheirEndScreensAndOffersFindEveryCollaborator) {
    const struct {
        const char* what;
        std::initializer_list<const char*> switches;
    } games[] = {
        {"as shipped", {}},
        {"the offers and meta features on",
         {"CITY_BUILDER", "BOOSTER_START", "BOSS_MID_LEVEL", "MISSIONS_WITH_TIERS", "DAILY_REWARDS_RV_PROPOSAL",
          "FIRST_ITEM_FREE", "IDLE_BOX", "WORD_HUNT_IS_ACTIVE", "DEFAULT_MENU_REWORK", "SHOW_BONUS_LEVEL",
          "NO_ADS_24H_CONTROL", "BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", "EQUIPMENTSHOP_V3"}},
    };
    // The sanitizer build, much slower, plays the first four only.
    constexpr int kLevels = kWholeGameRuns ? 8 : 4;
    for (const auto& game : games) {
        SCOPED_TRACE(game.what);
        support::GameWorld world;
        for (const char* name : game.switches) Orbane::Config::PexoDatabase().Booleans.AddOrSet(name, true);
        int ended = 0;
        world.Trace().AddSink([&](const eng::TraceRecorder::Record& r) {
            if (r.value("kind", std::string()) != "analytics") return;
            const std::string event = r.value("event", std::string());
            ended += event == "level_completed" || event == "level_failed";
        });
        world.LoadSceneNow(support::kSplashScene);
        Autopilot autopilot(5);
        const int maxFrames = static_cast<int>(kLevels * 90 / support::kFrame);
        for (int frame = 0; frame < maxFrames && ended < kLevels; ++frame) {
            world.StepFrame(support::kFrame);
            autopilot.Step(world);
        }
        ASSERT_EQ(ended, kLevels);

        EXPECT_EQ(world.MissingCollaborators(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace app
