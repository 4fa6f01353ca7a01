#include <gtest/gtest.h>

#include <sstream>

#include "app/LevelWatch.h"
#include "eng/json/Json.h"
#include "eng/testing/TestWorld.h"
#include "game/economy/PlayerCurrency.h"
#include "scenes/GameScenes.h"

namespace app {
namespace {

TEST(LevelWatch, ReportsEveryFinishedLevelOnceAcrossSceneReloads) {
    eng::testing::World world;
    world.RegisterScene(
        "Levels", [](eng::Scene& scene) { scene.CreateObject("LevelManager")->AddComponent<game::LevelManager>(); });
    std::ostringstream out, err;
    ConsoleReport report(out, err, false, std::nullopt, std::nullopt);
    LevelWatch watch(report);
    auto manager = [&] { return world.FindObjectOfType<game::LevelManager>(); };

    world.LoadSceneNow(0);
    world.StepFrame(1.0f / 60);
    watch.Follow(world);
    watch.Follow(world);  // once per manager, however often it is called
    manager()->SetCurrentLevelIndex(4);
    manager()->OnLevelEnded(true);
    manager()->OnLevelEnded(false);

    world.LoadSceneNow(0);  // the game scene reloaded: a new manager, the old one gone
    world.StepFrame(1.0f / 60);
    watch.Follow(world);
    manager()->OnLevelEnded(true);

    EXPECT_EQ(out.str(), "level 5 won\nlevel 6 lost\nlevel 1 won\n");
    EXPECT_EQ(watch.won(), 2);
    EXPECT_EQ(watch.lost(), 1);
    EXPECT_EQ(watch.finished(), 3);
}

// The game scene, started, with a watch following it.
struct WatchedGame : ::testing::Test {
    static constexpr float kFrame = 0.25f;

    WatchedGame() {
        scenes::RegisterGameScenes(world);
        world.LoadSceneNow(1);
        world.StepFrame(1.0f / 60);
        watch.Follow(world);
    }
    game::GameManager& Flow() { return *game::GameManager::Instance(); }
    /// Steps until `seconds` of game time have passed since now.
    void Run(double seconds) {
        const double end = world.Time().unscaledTime + seconds - 1e-9;
        while (world.Time().unscaledTime < end) {
            world.StepFrame(kFrame);
            watch.Follow(world);
        }
    }

    eng::testing::World world;
    std::ostringstream out, err;
    ConsoleReport report{out, err, false, std::nullopt, std::nullopt};
    LevelWatch watch{report};
};

TEST_F(WatchedGame, ALevelThatHasNotHandedBackToTheMenuAfterTenMinutesIsStuck) {
    // A game frozen in play (a popup that is never closed) is a level waiting for what never comes; frozen,
    // the frames are cheap.
    Flow().TapCallback();
    world.Time().SetTimeScale(0);
    Run(LevelWatch::kStuckLevelSeconds);
    EXPECT_FALSE(watch.Stuck(world).has_value());
    world.StepFrame(kFrame);

    const auto stuck = watch.Stuck(world);
    ASSERT_TRUE(stuck.has_value());
    EXPECT_EQ(stuck->levelNumber, 1);
    EXPECT_GT(stuck->seconds, LevelWatch::kStuckLevelSeconds);
    EXPECT_EQ(stuck->gamePhase, "Gameplay");
    EXPECT_EQ(stuck->playerPhase, "Running");
}

TEST_F(WatchedGame, TheMenuAndALevelThatHandsBackInTimeAreNeverStuck) {
    world.Time().SetTimeScale(0);
    Run(LevelWatch::kStuckLevelSeconds + 60);  // the menu waits for the player, however long
    EXPECT_FALSE(watch.Stuck(world).has_value());

    for (int level = 0; level < 2; ++level) {
        Flow().TapCallback();
        Run(LevelWatch::kStuckLevelSeconds - 60);
        EXPECT_FALSE(watch.Stuck(world).has_value());
        Flow().RestartCurrentLevel();  // back to the menu: the next level has its own ten minutes
        ASSERT_EQ(Flow().GetState(), game::EGamePhase::Menu);
    }
    Run(120);
    EXPECT_FALSE(watch.Stuck(world).has_value());
}

TEST_F(WatchedGame, ALevelsGemsAreTheBalancesChangeUntilTheGameHandsBack) {
    game::PlayerCurrency& wallet = *game::PlayerCurrency::Instance();
    wallet.SetModifyGems(100);
    Flow().TapCallback();
    wallet.SetModifyGems(130);  // collected on the track
    game::LevelManager::Instance()->OnLevelEnded(true);
    EXPECT_EQ(watch.Levels().at(0).gems, 30);
    wallet.SetModifyGems(190);  // the end screen's reward
    EXPECT_EQ(watch.Levels().at(0).gems, 90);
    Flow().TapCallback();  // the success screen hands back to the menu
    ASSERT_EQ(Flow().GetState(), game::EGamePhase::Menu);
    wallet.SetModifyGems(50);  // spent in the menu's shop
    ASSERT_EQ(watch.Levels().size(), 1u);
    EXPECT_EQ(watch.Levels()[0].gems, 90);
    EXPECT_TRUE(watch.Levels()[0].won);
    EXPECT_EQ(watch.Levels()[0].number, 1);
    EXPECT_EQ(watch.CurrentLevelNumber(), 2);
}

// What the trace shows of a level goes into its record: the full-screen ads from its start until it hands back,
// and why it was lost; a level still on its end screens when the run ends is closed there.
TEST_F(WatchedGame, ALevelsRecordHoldsItsAdsAndTheReasonOfItsLoss) {
    world.Trace().SetCapture(true);
    auto ad = [](const char* format, const char* placement) {
        return eng::TraceRecorder::Record{{"kind", "ad"}, {"op", "show"}, {"format", format}, {"placement", placement}};
    };
    watch.Observe(ad("interstitial", "BeforeAnyLevel"));  // in the menu: no level's
    Run(1);
    Flow().TapCallback();
    Run(2);
    watch.Observe(ad("banner", ""));  // the banner stays up across levels
    watch.Observe({{"kind", "ad"}, {"op", "request"}, {"format", "rewarded"}, {"placement", "Revive"}});
    watch.Observe(ad("rewarded", "Revive"));
    watch.Observe({{"kind", "analytics"}, {"event", "level_failed"}, {"reason", "Before_EOL"}});
    game::LevelManager::Instance()->OnLevelEnded(false);
    watch.Observe(ad("interstitial", "EndLevel"));  // the end screens still count
    Run(1);
    Flow().RestartCurrentLevel();
    ASSERT_EQ(Flow().GetState(), game::EGamePhase::Menu);
    watch.Observe(ad("interstitial", "InTheMenu"));

    Flow().TapCallback();  // the restart, won this time; the run ends on its end screens
    Run(1);
    game::LevelManager::Instance()->OnLevelEnded(true);
    Run(1);
    watch.Close(world);

    const auto records = world.Trace().OfKind("level");
    ASSERT_EQ(records.size(), 2u);
    const auto levels = watch.Levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].reason, "Before_EOL");
    EXPECT_EQ(levels[0].ads,
              (std::vector<ConsoleReport::AdShown>{{"rewarded", "Revive"}, {"interstitial", "EndLevel"}}));
    EXPECT_EQ(records[0]["result"], "lost");
    EXPECT_EQ(records[0]["reason"], "Before_EOL");
    EXPECT_EQ(records[0]["ads"], eng::Json::parse(R"([{"format":"rewarded","placement":"Revive"},)"
                                                  R"({"format":"interstitial","placement":"EndLevel"}])"));
    EXPECT_EQ(records[0]["number"], 1);
    EXPECT_LT(records[0]["start"].get<double>(), records[0]["end"].get<double>());
    EXPECT_EQ(records[1]["result"], "won");
    EXPECT_EQ(records[1]["reason"], "");
    EXPECT_EQ(records[1]["ads"], eng::Json::array());
    EXPECT_NEAR(records[1]["end"].get<double>(), world.Time().unscaledTime, 1e-6);
    EXPECT_GE(records[1]["start"].get<double>(), records[0]["end"].get<double>());
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(records[i]["gems"], levels[i].gems);
    watch.Close(world);  // once only
    EXPECT_EQ(world.Trace().OfKind("level").size(), 2u);
}

}  // namespace
}  // namespace app
