#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Log.h"
#include "support/CityStage.h"
#include "support/GameWorld.h"

namespace {

// The warnings of a required lookup that found no collaborator.
std::vector<std::string> MissingCollaborators(support::GameWorld& world) {
    std::vector<std::string> missing;
    for (const eng::LogEntry& entry : world.Log().Entries())
        if (entry.level == eng::LogLevel::Warning && entry.message.starts_with("Could not find ["))
            missing.emplace_back(entry.message);
    return missing;
}

// Components reach the collaborators they cannot work without through the warning lookup, so every scene the app
// builds must hold them all: a missing one would be a silent skip before and a warning in the trace now.
TEST(SceneCollaborators, EveryProductionSceneHoldsWhatItsComponentsRequireThroughStartAndPlay) {
    const struct {
        const char* what;
        int buildIndex;
    } scenes[] = {
        {"splash, then the game", support::kSplashScene},
        {"game", support::kGameScene},
        {"level editor", support::kLevelEditorScene},
        {"equip", support::kEquipScene},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.what);
        support::GameWorld world;
        world.Start(scene.buildIndex);
        // Long enough for the splash to hand over and the level editor's level to be under way.
        world.Run(10.0f);
        EXPECT_EQ(MissingCollaborators(world), std::vector<std::string>{});
    }
}

// The city's buildings and walkers reach the wallet, the haptics, the sound, the cameras and the city manager
// while a visit pays a building; the game scene holds them all.
TEST(SceneCollaborators, AVisitToTheCityThatPaysABuildingFindsEveryCollaborator) {
    citytest::CityStage stage;
    stage.Open();
    stage.Enter(3);
    stage.StandIn("House");
    stage.world.Run(0.4f);
    ASSERT_EQ(stage.BuildingNamed("House")->CurrentBuildingLevel(), 1);
    stage.StepOut();
    stage.world.Run(3.0f);

    EXPECT_EQ(MissingCollaborators(stage.world), std::vector<std::string>{});
}

}  // namespace
