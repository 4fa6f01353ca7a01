#include <gtest/gtest.h>

#include <sstream>

#include "app/LevelWatch.h"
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

}  // namespace
}  // namespace app
