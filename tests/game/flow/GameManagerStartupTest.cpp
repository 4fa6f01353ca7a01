#include <gtest/gtest.h>

#include <string>

#include "eng/Engine.h"
#include "game/economy/AchievementManager.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/meta/NotificationManager.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/MainMenuUI.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "meta/afktimer/PlayerAFKManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;

using StartUp = support::GameSceneTest;

TEST_F(StartUp, RunsInitThenMenuAndWaitsForTheFirstTap) {
    Start();

    EXPECT_EQ(Phases(), (std::vector<std::string>{"Init", "Menu"}));
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
    EXPECT_TRUE(Flow().IsWaitingForTap());
    // Raised to "IS_PRESSURE" at start-up, then counted down in the same frame.
    EXPECT_NEAR(Flow().interstitialCountdown, 30.0f - support::kFrame, 1e-4);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(world.Phases("Player SM"), (std::vector<std::string>{"Idle"}));
    EXPECT_TRUE(meta::PlayerAFKManager::Instance()->IsInitialized());
    EXPECT_TRUE(game::LevelManager::Instance()->LevelEnded.Contains<&game::GameManager::OnLevelEnded>(&Flow()));
    // The notification set-up waits for an SDK bridge that never comes up here, and nothing waits for it.
    world.StepFrames(10);
    EXPECT_FALSE(game::NotificationManager::Instance()->IsSetUp());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "GameManager - Instance already created!"), 0);
}

TEST_F(StartUp, RemoteValuesAreReadThroughTheStore) {
    Remote().Doubles.AddOrSet("IS_PRESSURE", 12.0);
    Remote().Doubles.AddOrSet("CHARACTER_SPEED_MULTIPLIER", 2.0);
    Remote().Ints.AddOrSet("CUSTOM_LEVELS", 2);
    Start();

    EXPECT_NEAR(Flow().interstitialCountdown, 12.0f - support::kFrame, 1e-4);
    EXPECT_TRUE(game::ABManager::Instance()->ISAfterFirstLevel());
    // Scaled once at start, not again at later menu entries.
    Flow().ChangeState(EGamePhase::Menu);
    EXPECT_FLOAT_EQ(game::RunnerSpeeds::Instance()->forwardFlySpeed, 1400.0f);
    EXPECT_FLOAT_EQ(game::RunnerSpeeds::Instance()->forwardSpeed, 1000.0f);
    // The designer record stays as loaded.
    EXPECT_FLOAT_EQ(game::GameConfiguration::Instance()->forwardFlySpeed, 700.0f);
}

TEST_F(StartUp, ThePlayButtonEntersGameplayOnce) {
    Start();
    eng::ui::Button* play = world.Find("PlayButton")->GetComponent<eng::ui::Button>();
    ASSERT_TRUE(play->CanClick());

    EXPECT_TRUE(play->Click());

    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    // The menu's button click, then the game flow's tap.
    EXPECT_EQ(world.Haptics().Played(),
              (std::vector<eng::HapticPreset>{eng::HapticPreset::Selection, eng::HapticPreset::Selection}));
    auto analytics = world.Trace().OfKind("analytics");
    // Before the tap the start-up put the shop's three free first items on the hero.
    const auto worn = std::erase_if(
        analytics, [](const auto& r) { return r["event"].template get<std::string>().starts_with("Items:Selected:"); });
    EXPECT_EQ(worn, 3u);
    // The first level's build reports the wallet, the play reports the hero; then the level starts once and the
    // HUD's pre-level panel reports its full-hero video offer.
    ASSERT_EQ(analytics.size(), 4u);
    EXPECT_EQ(analytics[0]["event"], "Wallet:Level:1");
    EXPECT_EQ(analytics[0]["category"], "design_event");
    EXPECT_EQ(analytics[1]["event"].get<std::string>().rfind("MainMenu:SelectedHero:", 0), 0u) << analytics[1];
    EXPECT_EQ(analytics[2]["event"], "level_started");
    EXPECT_EQ(analytics[2]["level_id"], 1);
    EXPECT_EQ(analytics[3]["event"], "rewarded_ad_suggested");
    EXPECT_EQ(analytics[3]["placement_name"], "FullHeroStart");
    EXPECT_EQ(world.Phases("Player SM").back(), "Running");
    // The menu is gone with its button, and the HUD shows.
    EXPECT_FALSE(play->CanClick());
    EXPECT_TRUE(world.Find("GameplayUI") != nullptr);
    EXPECT_EQ(world.Find("MainMenuUI"), nullptr);
}

TEST_F(StartUp, TapsWithoutAWaitingPhaseDoNothing) {
    Start();
    Flow().TapCallback();
    Flow().TapCallback();  // same frame: the continuation already ran
    EXPECT_EQ(Phases(), (std::vector<std::string>{"Init", "Menu", "Gameplay"}));
    EXPECT_EQ(world.Haptics().Played().size(), 1u);

    Flow().TapCallback();  // during play nothing waits
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    EXPECT_EQ(world.Haptics().Played().size(), 1u);
}

TEST_F(StartUp, ASilencedHapticSettingKeepsTheTapSilent) {
    Start();
    game::HapticManager::Instance()->hapticOn = false;
    Flow().TapCallback();
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    EXPECT_TRUE(world.Haptics().Played().empty());
}

TEST_F(StartUp, RequestingTheCurrentPhaseRunsItsEntryAgain) {
    Start();
    int menuEntries = 0;
    Flow().OnMenuEnterEvent.Add([&] { ++menuEntries; });
    Flow().ChangeState(EGamePhase::Menu);
    EXPECT_EQ(menuEntries, 1);
    EXPECT_EQ(Phases(), (std::vector<std::string>{"Init", "Menu", "Menu"}));
}

TEST_F(StartUp, WaitForTapArmsTheStoredContinuationAgain) {
    Start();
    Flow().TapCallback();  // Menu's continuation: Gameplay
    Flow().WaitForTap(true);
    Flow().TapCallback();  // runs the same continuation again
    EXPECT_EQ(Phases(), (std::vector<std::string>{"Init", "Menu", "Gameplay", "Gameplay"}));
}

TEST_F(StartUp, TheCountdownRunsInUnscaledTime) {
    Start();
    eng::Time::SetTimeScale(0);
    world.StepSeconds(29.5, support::kFrame);
    EXPECT_FALSE(Flow().InterstitialCountdownPassed());
    world.StepSeconds(1.0, support::kFrame);
    EXPECT_TRUE(Flow().InterstitialCountdownPassed());
    EXPECT_GT(Flow().interstitialCountdown, -0.1f);  // stops once run out
    world.StepSeconds(5.0, support::kFrame);
    EXPECT_GT(Flow().interstitialCountdown, -0.1f);
}

TEST_F(StartUp, TheCountdownIsOnlyEverRaised) {
    Start();
    Flow().StartInterstitialCountdown(10);
    EXPECT_NEAR(Flow().interstitialCountdown, 30.0f - support::kFrame, 1e-4);
    Flow().StartInterstitialCountdown(45);
    EXPECT_FLOAT_EQ(Flow().interstitialCountdown, 45.0f);
}

TEST_F(StartUp, DebugKeysSetTheTimeScale) {
    Start();
    const std::pair<eng::KeyCode, float> keys[] = {
        {eng::KeyCode::P, 0.0f}, {eng::KeyCode::I, 0.3f}, {eng::KeyCode::O, 1.0f}};
    for (auto [key, scale] : keys) {
        world.Input().PressKey(key);
        world.StepFrame(support::kFrame);
        EXPECT_FLOAT_EQ(eng::Time::TimeScale(), scale);
    }
}

TEST_F(StartUp, FirstTouchCountsBelowThreeQuartersOfTheScreen) {
    Start();
    EXPECT_FALSE(Flow().MouseOrTouchDown());
    world.Input().TouchDown(0, {500, 1000});
    world.StepFrame(support::kFrame);
    EXPECT_TRUE(Flow().MouseOrTouchDown());
    world.StepFrame(support::kFrame);  // no longer began this frame
    EXPECT_FALSE(Flow().MouseOrTouchDown());
    world.Input().TouchUp(0);
    world.Input().TouchDown(1, {500, 1500});  // above three quarters of 1920
    world.StepFrame(support::kFrame);
    EXPECT_FALSE(Flow().MouseOrTouchDown());
}

struct FrameRateWatch : support::GameSceneTest {
    void SlowFrames(int n) { world.StepFrames(n, 0.05f); }  // 20 frames per second
};

TEST_F(FrameRateWatch, ThirtyDipsDuringPlaySwitchToPresetTwoAndAMenuEntryRestartsTheCount) {
    Start();
    SlowFrames(40);  // in the menu: no dips counted
    Flow().TapCallback();
    SlowFrames(29);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
    Flow().ChangeState(EGamePhase::Menu);  // restarts the count
    Flow().TapCallback();
    SlowFrames(29);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
    world.StepFrames(100, support::kFrame);  // fast frames are not dips, and need not break a run of dips
    SlowFrames(1);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Flow().currentQualityLevel, 2);

    Flow().ChangeState(EGamePhase::Menu);
    Flow().TapCallback();
    world.StepFrames(10, support::kFrame);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);  // never back to 1
}

TEST_F(FrameRateWatch, NoDipsCountWhileAnAdShows) {
    Start();
    Flow().TapCallback();
    game::AdManager::Instance()->isShowingAd = true;
    SlowFrames(40);
    EXPECT_EQ(Flow().numberOfFpsDips, 0);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(FrameRateWatch, FramesOfNoTimeAreNotDips) {
    Start();
    Flow().TapCallback();
    world.StepFrames(40, 0.0f);
    EXPECT_EQ(Flow().numberOfFpsDips, 0);
}

TEST_F(StartUp, TheInLevelInterstitialsCompleteAtOnceWithoutAnAd) {
    Start();
    Flow().TapCallback();
    Flow().interstitialCountdown = 0;
    Flow().isCurrentlyPlaying = true;
    Flow().ShowInterstitialBeforeEndFight();
    EXPECT_FALSE(Flow().isCurrentlyPlaying);
    EXPECT_FLOAT_EQ(Flow().interstitialCountdown, 30.0f);

    Flow().interstitialCountdown = 0;
    Flow().ShowInterstitialMidLevel();
    EXPECT_FLOAT_EQ(Flow().interstitialCountdown, 30.0f);

    EXPECT_EQ(AdRequests(), (std::vector<std::string>{"BeforeEndFight", "MidLevel"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Interstitial [MidLevel] not ready yet!"), 1);
    // Each handler removed itself, so a later request is not answered twice.
    EXPECT_TRUE(game::AdManager::Instance()->InterstitialCompleted.Empty());
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
}

TEST_F(StartUp, LevelEditorSceneGoesStraightToPlay) {
    world.LoadSceneNow(2);
    Levels().allHeroes = {{game::Characters::Tendrix, "Tendrix"}};
    world.StepFrame(support::kFrame);

    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "[GameManager] Initializing Level Editor"), 1);
    EXPECT_EQ(Phases(), (std::vector<std::string>{"Init", "Gameplay"}));
    EXPECT_FLOAT_EQ(Flow().interstitialCountdown, 0.0f);
    EXPECT_FALSE(Flow().IsWaitingForTap());
    EXPECT_FALSE(meta::PlayerAFKManager::Instance()->IsInitialized());
    ASSERT_TRUE(Levels().currentLevelHero.has_value());
    EXPECT_EQ(Levels().currentLevelHero->hero, game::Characters::Tendrix);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace gametest
