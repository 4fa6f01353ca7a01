#include <gtest/gtest.h>

#include <sstream>

#include "app/LevelWatch.h"
#include "eng/testing/TestWorld.h"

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

}  // namespace
}  // namespace app
