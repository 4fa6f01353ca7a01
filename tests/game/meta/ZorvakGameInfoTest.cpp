/*
 * Follows one level number from LevelManager through ZorvakGameInfo to a subscriber that stores
 * what it hears, while the test steps the frames itself.
 */
#include "game/meta/ZorvakGameInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/testing/TestWorld.h"
#include "game/gameplay/LevelManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct ZorvakGameInfoTest : ::testing::Test {
    eng::testing::World world;
    game::ZorvakGameInfo info;
    std::vector<int> changes;

    game::LevelManager* AddLevelManager() {
        game::LevelManager* made = nullptr;
        world.Instantiate([&] {
            made = world.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
            return 0;
        });
        return made;
    }
};

TEST_F(ZorvakGameInfoTest, ALevelChangeIsAnnouncedOnceWithTheOneBasedLevel) {
    // Without a level sequence the player is on level 1.
    EXPECT_EQ(info.CurrentLevel(), 1);
    game::LevelManager* levels = AddLevelManager();
    levels->SetCurrentLevelIndex(4);
    info.CurrentLevelChanged().Add([this](int level) { changes.push_back(level); });
    info.Initialize();
    // Index 4 is level 5. Initialize() records it as the starting value, so the frames that follow
    // announce nothing.
    EXPECT_EQ(info.previousCurrentLevelValue, 5);
    world.StepFrames(3, kFrame);
    EXPECT_TRUE(changes.empty());

    levels->SetCurrentLevelIndex(5);
    // Three frames pass after one change, so a watch that forgot to store the new level would push
    // 6 repeatedly.
    world.StepFrames(3, kFrame);
    EXPECT_EQ(changes, std::vector<int>{6});

    // A second start replaces the watch rather than adding one.
    info.Initialize();
    // Index 7 gives 8; a leftover first watch would add a second 8.
    levels->SetCurrentLevelIndex(7);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(changes, (std::vector<int>{6, 8}));

    // After Dispose() the move to index 9 must not add 10.
    info.Dispose();
    levels->SetCurrentLevelIndex(9);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(changes, (std::vector<int>{6, 8}));
}

}  // namespace
