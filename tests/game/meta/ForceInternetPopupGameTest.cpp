#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "eng/prefs/Prefs.h"
#include "eng/ui/Widgets.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/meta/DefaultStopGameplayBehaviour.h"
#include "game/meta/RemoteForceInternetPopupConfig.h"
#include "kit/TimeScale.h"
#include "meta/forceinternet/UIForceInternetPopup.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;

// The game scene offline, with the popup on (the test worlds switch it off) and a save standing at `levelIndex`.
struct ForceInternetInGame : support::GameSceneTest {
    void StartAt(int levelIndex) {
        Remote().Booleans.AddOrSet("FORCEINTERNET_ENABLED", true);
        world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, levelIndex);
        world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
        world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
        Start();
    }
    meta::UIForceInternetPopup& Popup() { return *world.Get<meta::UIForceInternetPopup>(); }
    game::PlayerInput& Input() { return *game::Player::Instance()->refs.playerInput.Get(); }
};

TEST_F(ForceInternetInGame, TheLevelBuildAtStartUpTellsThePopupItsLevel) {
    StartAt(0);
    EXPECT_EQ(Popup().CurrentLevel(), 1);
    EXPECT_FALSE(Popup().IsOpened());
    EXPECT_EQ(eng::Prefs::GetInt(meta::UIForceInternetPopup::kHasShownAtLeastOnceKey), 0);
}

TEST_F(ForceInternetInGame, ASaveAtTheSecondLevelOpensThePopupAtStartUpWithoutACloseButton) {
    StartAt(1);
    EXPECT_EQ(Popup().CurrentLevel(), 2);
    ASSERT_TRUE(Popup().IsOpened());
    EXPECT_FALSE(Popup().closeButton.Get()->activeInHierarchy());
    EXPECT_EQ(eng::Prefs::GetInt(meta::UIForceInternetPopup::kPreviousShownLevelKey), 2);
}

// Opened in the menu, then played under: the frames of play hold the game, and the close gives it all back.
TEST_F(ForceInternetInGame, ClosingThePopupGivesBackTheTimeScaleAndTheInputThatPlayHeld) {
    Remote().Booleans.AddOrSet("FORCEINTERNET_FORCE_STABLE_CONNECTION", false);
    StartAt(1);
    ASSERT_TRUE(Popup().IsOpened());
    Flow().ChangeState(EGamePhase::Gameplay);
    world.Run(0.5f);
    EXPECT_TRUE(kit::TimeScale::IsHeldBy(game::DefaultStopGameplayBehaviour::kHold));
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Input().IsEnabled);
    EXPECT_FALSE(Input().enabled());

    Popup().OnCloseClicked();
    EXPECT_FALSE(Popup().IsOpened());
    EXPECT_FALSE(game::DefaultStopGameplayBehaviour::IsPaused());
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Input().IsEnabled);
    EXPECT_TRUE(Input().enabled());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Resume gameplay"), 1);
}

// Another freezer's end does not let the game run under the popup.
TEST_F(ForceInternetInGame, AnotherHoldEndingUnderThePopupLeavesTheGameHeld) {
    StartAt(1);
    Flow().ChangeState(EGamePhase::Gameplay);
    kit::TimeScale::Hold("RewardedVideo");
    world.Run(0.2f);
    kit::TimeScale::Release("RewardedVideo");
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.0f);
    world.Run(0.2f);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.0f);
}

TEST(RemoteForceInternetConfig, ReadsTheRemoteValuesLive) {
    support::GameWorld world;
    game::RemoteForceInternetPopupConfig config;
    // The remote defaults (the test world switches the feature off).
    EXPECT_EQ(config.StartAtLevel(), 2);
    EXPECT_EQ(config.CheckMode(), meta::ForceInternetPopupCheckMode::Level);
    EXPECT_EQ(config.LevelsInterval(), -1);
    EXPECT_TRUE(config.ForceStableConnection());
    EXPECT_TRUE(config.ShowAtLaunch());
    EXPECT_FALSE(config.StopGameplay());
    EXPECT_EQ(config.CheckTimer(), 30);

    Orbane::Config::PexoDatabase().Strings.AddOrSet("FORCEINTERNET_CHECK_MODE", "once, level");
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("FORCEINTERNET_ENABLED", true);
    EXPECT_EQ(config.CheckMode(), meta::ForceInternetPopupCheckMode::Once);
    EXPECT_TRUE(config.Enabled());
    // A value outside the key's range is refused, as every read of the key refuses it.
    Orbane::Config::PexoDatabase().Ints.AddOrSet("FORCEINTERNET_CHECK_TIMER", 45);
    EXPECT_EQ(config.CheckTimer(), 45);
    Orbane::Config::PexoDatabase().Ints.AddOrSet("FORCEINTERNET_CHECK_TIMER", -5);
    EXPECT_EQ(config.CheckTimer(), 45);
    EXPECT_EQ(config.CheckTimer(), 45);
}

}  // namespace
}  // namespace gametest
