#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/gameplay/Player.h"
#include "game/meta/ChristmasManager.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "meta/forceinternet/UIForceInternetPopup.h"
#include "support/CityStage.h"
#include "support/GameSceneTest.h"
#include "support/GameWorld.h"

namespace {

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
        EXPECT_EQ(world.MissingCollaborators(), std::vector<std::string>{});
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

    EXPECT_EQ(stage.world.MissingCollaborators(), std::vector<std::string>{});
}

// What opens in the game finds its collaborators; a reload of the game scene then tears every object down, the
// managers first (they were made first), and what leaves its collaborators must not ask for the ones already gone.
TEST(SceneCollaborators, WhatIsOnScreenFindsEveryCollaboratorWhenShownAndWhenTheGameSceneReloadsUnderIt) {
    using game::UIManager;
    const struct {
        const char* what;
        // What is on screen when the scene goes.
        eng::GameObject* (*open)(support::GameWorld&);
        bool forceInternet = false;
    } screens[] = {
        {"the menu", [](support::GameWorld&) { return UIManager::Instance()->CurrentMainMenu()->gameObject(); }},
        {"the idle room",
         [](support::GameWorld&) {
             UIManager::Instance()->OpenIdleBox();
             return UIManager::Instance()->refs.idleBox.Get();
         }},
        {"the treasure hunt",
         [](support::GameWorld&) {
             UIManager::Instance()->ToggleMiniGame();
             return UIManager::Instance()->refs.miniGameUI.Get();
         }},
        {"the seasonal levels",
         [](support::GameWorld& world) {
             auto* christmas = world.Get<game::ChristmasManager>();
             christmas->OpenChristmasLevelPanel();
             return christmas->christmasLevelPanel.Get();
         }},
        {"a bonus level in play",
         [](support::GameWorld&) -> eng::GameObject* {
             game::GameManager& flow = support::GameSceneTest::Flow();
             game::LevelManager& levels = support::GameSceneTest::Levels();
             // A level with a bonus level won, its offer taken.
             flow.TapCallback();
             levels.currentBonusLevel = game::BonusLevelData{};
             levels.OnLevelEnded(true);
             flow.TapCallback();
             flow.TapCallback();
             return levels.isInBonusLevel ? game::Player::Instance()->gameObject() : nullptr;
         }},
        {"a level in play under the force-internet popup",
         [](support::GameWorld& world) {
             support::GameSceneTest::Flow().ChangeState(game::EGamePhase::Gameplay);
             return world.Get<meta::UIForceInternetPopup>()->content.front().Get();
         },
         true},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        support::GameWorld world;
        if (screen.forceInternet) {
            // Offline at the second level, so the popup opens at start-up and holds the run.
            support::GameSceneTest::Remote().Booleans.AddOrSet("FORCEINTERNET_ENABLED", true);
            world.Prefs().SetInt("currentLevelIndex", 1);
            world.Prefs().SetInt("ulockedHeroes_Count", 1);
            world.Prefs().SetInt("ownedHeroes_Count", 1);
        }
        world.Start(support::kGameScene);
        world.Run(1.0f);
        eng::GameObject* shown = screen.open(world);
        world.Run(1.0f);
        ASSERT_TRUE(shown && shown->activeInHierarchy());
        world.LoadSceneNow(support::kGameScene);
        world.Run(1.0f);
        EXPECT_EQ(world.MissingCollaborators(), std::vector<std::string>{});
    }
}

// The test tools reload the game scene with an asynchronous load, which is built at the end of the frame before
// its activation while the old scene is still there: the new scene's wiring takes its own managers, never the
// old ones, and its managers meet the duplicates a reload at once meets (those kept across loads), no others.
TEST(SceneCollaborators, AnAsynchronousReloadOfTheGameSceneWiresItsOwnManagers) {
    using game::UIManager;
    const auto duplicates = [](support::GameWorld& w) {
        std::vector<std::string> out;
        for (const eng::LogEntry& e : w.Log().Entries())
            if (e.message.ends_with("Instance already created!")) out.emplace_back(e.message);
        return out;
    };
    std::vector<std::string> atOnce;
    {
        support::GameWorld world;
        world.Start(support::kGameScene);
        world.Run(1.0f);
        world.LoadSceneNow(support::kGameScene);
        world.Run(1.0f);
        atOnce = duplicates(world);
    }
    support::GameWorld world;
    world.Start(support::kGameScene);
    world.Run(1.0f);
    const UIManager* before = UIManager::Instance();
    const auto reload = world.LoadSceneAsync(support::kGameScene);
    world.Run(8 * support::kFrame);
    ASSERT_FALSE(reload->isDone());
    EXPECT_EQ(UIManager::Instance(), before) << "the scene in place keeps its managers until the activation";

    world.Run(1.0f);
    ASSERT_TRUE(reload->isDone());
    UIManager* after = UIManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject()->scene(), world.ActiveScene());
    EXPECT_EQ(after->CurrentMainMenu()->gameObject()->scene(), world.ActiveScene());
    EXPECT_TRUE(after->CurrentMainMenu()->gameObject()->activeInHierarchy());
    EXPECT_EQ(game::Player::Instance()->gameObject()->scene(), world.ActiveScene());
    // Wired by the build through the managers' lookups: the seasonal panel hears the new flow's menu entries.
    auto* christmas = world.Get<game::ChristmasManager>();
    ASSERT_EQ(christmas->gameObject()->scene(), world.ActiveScene());
    EXPECT_TRUE(game::GameManager::Instance()->OnMenuEnterEvent.Contains<&game::ChristmasManager::Init>(christmas));
    EXPECT_EQ(world.MissingCollaborators(), std::vector<std::string>{});
    EXPECT_EQ(duplicates(world), atOnce);
}

}  // namespace
