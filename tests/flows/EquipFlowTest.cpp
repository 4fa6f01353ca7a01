#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "support/EquipStage.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The level hero dressed piece by piece in the equip scene, then the level played from the menu by the autopilot:
// the runner wears what the scene put on, so its finish takes it for the hero it shows (undressed, the same run
// loses).
TEST(EquipFlow, ARunStartedFromTheEquipSceneWinsItsFinish) {
    support::GameWorld world;
    world.Start(support::kEquipScene);
    world.Run(0.1f);
    support::EquipStage stage(world);
    const game::LevelManager* levels = world.Get<game::LevelManager>();
    ASSERT_TRUE(levels->currentLevelHero);
    const game::Characters hero = levels->currentLevelHero->hero;
    for (int drop = 0; drop < 6 && stage.RowShown(); ++drop) {
        stage.Drop(hero);
        world.Run(0.2f);
    }
    ASSERT_FALSE(stage.RowShown());
    const game::Player* player = world.Get<game::Player>();
    EXPECT_EQ(player->enabledBodyParts.at(hero).size(), 6u);
    world.Run(7.1f);
    EXPECT_TRUE(player->refs.playerInput->shouldMoveSideways);

    Autopilot autopilot(7);
    std::vector<std::string> phases;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        phases = world.Phases("GameManager SM");
        if (std::find(phases.begin(), phases.end(), "LevelSuccess") != phases.end() ||
            std::find(phases.begin(), phases.end(), "LevelFailure") != phases.end())
            break;
    }
    EXPECT_NE(std::find(phases.begin(), phases.end(), "Gameplay"), phases.end());
    EXPECT_NE(std::find(phases.begin(), phases.end(), "LevelSuccess"), phases.end());
    EXPECT_EQ(std::find(phases.begin(), phases.end(), "LevelFailure"), phases.end());
}

}  // namespace
}  // namespace app
