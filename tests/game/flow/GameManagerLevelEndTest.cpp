/*
 * Checks what the game flow does once a level ends: which phases follow, which interstitials are
 * requested and what happens to the level index, the missions and the screens. Three tables cover
 * the moment of the level end, the tap on the success screen, and the two together for the first
 * levels; single tests cover revive, treasure hunt, end-screen buttons and the hand-over to the
 * city. The switches are written straight into the ABManager after the scene has started, and have
 * to be in place before the step that reads them. Phases and ad requests are then read from what
 * the world recorded.
 */
#include <gtest/gtest.h>

#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerKeys.h"
#include "game/meta/CityBuilderManager.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/NoAdsTimerManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;
using Phases_ = std::vector<std::string>;

/// One level end with the switches that decide what follows.
struct LevelEndCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool won;
    int levelIndex;
    // The time left before an interstitial may be shown again; 0 means one is due.
    float countdown = 0;
    bool beforeRewards = false;  // "CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS"
    bool onlyInCity = false;
    bool beforeEndFight = false;
    // Makes a loss respect the countdown. Without it a loss at index 1 shows its interstitial even
    // with 10 left.
    bool failOnTimer = false;
    bool afterFirstLevel = false;
    bool adsEnabled = true;
    int keys = 0;
    // The phases entered after the level end, in order. An empty list means that the flow stays in
    // Gameplay.
    Phases_ expected;
    // The placements requested, in order. In this table each one goes with an interstitial phase
    // in the expected list.
    std::vector<std::string> ads;
};

// On a win, an interstitial comes first only if placement before the rewards is on, the countdown
// is at 0, ads are enabled, the index is at least 2 or first levels are allowed, and neither the
// city-only nor the before-fight switch is set. Each of the blocked rows breaks one of these
// conditions. On a loss, index 0 is spared unless first levels are allowed, and ads must be
// enabled. Three keys replace LevelSuccess with the treasure hunt, but do not stop an interstitial
// that is due.
const LevelEndCase kLevelEnds[] = {
    {.name = "WinDefaultsGoesToSuccess",
     .won = true,
     .levelIndex = 0,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinBeforeRewardsShowsTheInterstitialFirst",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"InterstitialEndOfLevel", "LevelSuccess"},
     .ads = {"EndLevel"}},
    {.name = "WinBeforeRewardsAtLevelIndexOneWaits",
     .won = true,
     .levelIndex = 1,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinBeforeRewardsAtIndexOneWithFirstLevelsAllowed",
     .won = true,
     .levelIndex = 1,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = true,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"InterstitialEndOfLevel", "LevelSuccess"},
     .ads = {"EndLevel"}},
    {.name = "WinBeforeRewardsWhileTheCountdownRuns",
     .won = true,
     .levelIndex = 2,
     .countdown = 10,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinBeforeRewardsAfterABeforeFightInterstitial",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = true,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinBeforeRewardsOnlyInCity",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = true,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinBeforeRewardsWithAdsOff",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = false,
     .keys = 0,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinWithThreeKeysOpensTheTreasureHunt",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 3,
     .expected = {},
     .ads = {}},
    {.name = "WinWithTwoKeysGoesToSuccess",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 2,
     .expected = {"LevelSuccess"},
     .ads = {}},
    {.name = "WinBeforeRewardsWithThreeKeys",
     .won = true,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = true,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 3,
     .expected = {"InterstitialEndOfLevel"},
     .ads = {"EndLevel"}},
    {.name = "LossAtIndexZero",
     .won = false,
     .levelIndex = 0,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelFailure"},
     .ads = {}},
    {.name = "LossAtIndexZeroWithFirstLevelsAllowed",
     .won = false,
     .levelIndex = 0,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = true,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"InterstitialEndOfLevelFail", "LevelFailure"},
     .ads = {"EndLevelFail"}},
    {.name = "LossAtIndexOneIgnoresTheCountdown",
     .won = false,
     .levelIndex = 1,
     .countdown = 10,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"InterstitialEndOfLevelFail", "LevelFailure"},
     .ads = {"EndLevelFail"}},
    {.name = "LossOnTimerWhileTheCountdownRuns",
     .won = false,
     .levelIndex = 1,
     .countdown = 10,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = true,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"LevelFailure"},
     .ads = {}},
    {.name = "LossOnTimerOnceTheCountdownRanOut",
     .won = false,
     .levelIndex = 2,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = true,
     .afterFirstLevel = false,
     .adsEnabled = true,
     .keys = 0,
     .expected = {"InterstitialEndOfLevelFail", "LevelFailure"},
     .ads = {"EndLevelFail"}},
    {.name = "LossWithAdsOff",
     .won = false,
     .levelIndex = 1,
     .countdown = 0,
     .beforeRewards = false,
     .onlyInCity = false,
     .beforeEndFight = false,
     .failOnTimer = false,
     .afterFirstLevel = false,
     .adsEnabled = false,
     .keys = 0,
     .expected = {"LevelFailure"},
     .ads = {}},
};

struct LevelEnd : support::GameSceneTest, ::testing::WithParamInterface<LevelEndCase> {
    /// Plays up to the level end with the case's switches in force.
    void PlayTo(const LevelEndCase& c) {
        Start();
        Flow().TapCallback();
        game::ABManager& ab = *game::ABManager::Instance();
        // The manager keeps the opposite sense of the table's flag, hence the negation. Placement
        // before the rewards means that this field is false.
        ab.isPlacementAfterRewards = !c.beforeRewards;
        ab.cityBuilderInterstitialOnlyInCity = c.onlyInCity;
        ab.isBeforeEndFight = c.beforeEndFight;
        ab.failInterstitialBasedOnTimer = c.failOnTimer;
        ab.isAfterFirstLevel = c.afterFirstLevel;
        // Ads are switched off through the no-ads timer: a value above zero holds them back, and 0
        // lets them through.
        game::NoAdsTimerManager::Instance()->noAdsTimerValue = c.adsEnabled ? 0 : 3600;
        game::PlayerKeys::Instance()->SetCollectedKeys(c.keys);
        Levels().SetCurrentLevelIndex(c.levelIndex);
        // No frame is stepped between here and the level end, so the countdown still has exactly
        // this value when the flow reads it.
        Flow().interstitialCountdown = c.countdown;
        // Done last, so that Phases and AdRequests list only what the level end itself causes and
        // not the way there.
        world.Trace().ClearCaptured();
    }
};

TEST_P(LevelEnd, ChoosesTheNextPhase) {
    const LevelEndCase& c = GetParam();
    PlayTo(c);
    Levels().OnLevelEnded(c.won);

    EXPECT_EQ(Phases(), c.expected);
    EXPECT_EQ(AdRequests(), c.ads);
    // No interstitial is ready in this scene, so each request leaves a warning. The flow must
    // still move on to the next phase instead of waiting for an ad that does not come.
    for (const std::string& placement : c.ads)
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Interstitial [" + placement + "] not ready yet!"), 1);
    // After an interstitial of the flow the countdown is raised again.
    EXPECT_FLOAT_EQ(Flow().interstitialCountdown, c.ads.empty() ? c.countdown : 30.0f);
    // A loss keeps the index, so the same level is played again.
    EXPECT_EQ(Levels().CurrentLevelIndex(), c.levelIndex + (c.won ? 1 : 0));
    // The table has no row above three keys, so the comparison with exactly 3 covers it; two keys
    // must not open the game.
    EXPECT_EQ(world.Find("MiniGame") != nullptr, c.won && c.keys == 3);
    // Only the treasure hunt without an interstitial gets here. When an interstitial came first,
    // the list is not empty and the state is not checked.
    if (c.expected.empty()) {
        EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelEnd, ::testing::ValuesIn(kLevelEnds),
                         [](const auto& param) { return std::string(param.param.name); });

using LevelEndEffects = support::GameSceneTest;

// The event is raised before the index advances, so listeners still see the level that was won: 0
// inside the handler, 1 afterwards. Swapping the two steps would make listeners work with the next
// level's index.
TEST_F(LevelEndEffects, AWinAdvancesTheHeroMissionAndTheIndexOnlyAfterTheEvent) {
    Start();
    Levels().currentLevelHero = game::HeroData{game::Characters::Tendrix, "Tendrix"};
    Flow().TapCallback();
    // Starts at -1 so that a handler that was not called can be told from one that saw index 0.
    int indexSeen = -1;
    Levels().LevelEnded.Add([&](bool) { indexSeen = Levels().CurrentLevelIndex(); });
    Levels().OnLevelEnded(true);

    EXPECT_EQ(indexSeen, 0);
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);
    auto& missions = *game::AchievementManager::Instance();
    EXPECT_EQ(missions.Progress("5TimesTendrix"), 1);
    EXPECT_EQ(missions.Progress("Finish"), 1);
    auto analytics = world.Trace().OfKind("analytics");
    EXPECT_EQ(analytics.back()["event"], "level_completed");
    EXPECT_EQ(world.Haptics().Played().back(), eng::HapticPreset::Success);
    EXPECT_EQ(world.Phases("Player SM").back(), "Celebration");
    EXPECT_NE(world.Find("LevelSuccessUI"), nullptr);
    EXPECT_EQ(world.Find("GameplayUI"), nullptr);
}

TEST_F(LevelEndEffects, AWinWithoutALevelHeroOrWithMissionsOffAdvancesNoHeroMission) {
    Start();
    Flow().TapCallback();
    Levels().OnLevelEnded(true);  // no hero record for the level
    // The first tap leads from the success screen to the menu and the second into the next level,
    // so that a second win can be tested in the same scene.
    Flow().TapCallback();
    Flow().TapCallback();
    game::ABManager::Instance()->missionsEnabled = false;
    Levels().currentLevelHero = game::HeroData{game::Characters::Granock, "Granock"};
    Levels().OnLevelEnded(true);
    EXPECT_EQ(game::AchievementManager::Instance()->Progress("5TimesGranock"), 0);
    // Shows that the second win was handled to the end, so the zero progress does not come from a
    // win that was cut short.
    EXPECT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
}

TEST_F(LevelEndEffects, ALossShowsTheFailedScreenAndItsTapRebuildsTheLevel) {
    Start();
    Flow().TapCallback();
    Levels().OnLevelEnded(false);
    EXPECT_EQ(world.Haptics().Played().back(), eng::HapticPreset::Failure);
    EXPECT_NE(world.Find("LevelFailedUI"), nullptr);
    auto sounds = world.Trace().OfKind("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back()["context"], "Gameplay");
    EXPECT_EQ(sounds.back()["type"], "Game_LevelFail");

    Flow().TapCallback();
    // The trace is not cleared in this test, so the list starts with Init. No interstitial
    // appears, because the loss is at index 0 and first levels are not allowed by default.
    EXPECT_EQ(Phases(), (Phases_{"Init", "Menu", "Gameplay", "LevelFailure", "Menu"}));
    EXPECT_EQ(Levels().CurrentLevelIndex(), 0);
}

// The failure arms a continuation for the next tap, and going back to Gameplay does not clear it.
// A tap after the revive therefore still leads to the menu, just as it would from the failure
// screen.
TEST_F(LevelEndEffects, AReviveKeepsTheFailureContinuationArmed) {
    Start();
    Flow().TapCallback();
    Levels().OnLevelEnded(false);
    Flow().ChangeState(EGamePhase::Gameplay);  // the revive
    EXPECT_TRUE(Flow().IsWaitingForTap());
    Flow().TapCallback();
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
}

// With three keys the win leaves the phase at Gameplay while the mini-game is open. The flow moves
// on only when OnMiniGameCompleted is called, so whatever closes the mini-game has to call it.
TEST_F(LevelEndEffects, TheTreasureHuntEndsInLevelSuccess) {
    Start();
    Flow().TapCallback();
    game::PlayerKeys::Instance()->SetCollectedKeys(3);
    Levels().OnLevelEnded(true);
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    Flow().OnMiniGameCompleted();
    EXPECT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
}

/// What the tap on the level-success screen leads to.
struct ContinueCase {
    const char* name;
    bool beforeRewards;
    bool onlyInCity;
    bool hasBonusLevel;
    // Written over the index after the win has advanced it, so it is the index the flow sees at
    // the tap and not that of the level won.
    int nextLevelIndex;
    float countdown;
    // Goes into numberOfPnjsMerged. In this table it matters only together with the city-only
    // switch.
    int freedCharacters;
    Phases_ expected;
};

// A bonus level is offered ahead of an interstitial that is also due. With the city-only switch
// on, the order changes: the bonus is passed over, and the interstitial comes only if no character
// was freed. With placement before the rewards, the tap brings no interstitial at all, since its
// moment was the level end.
const ContinueCase kContinues[] = {
    {.name = "BonusLevelOffered",
     .beforeRewards = false,
     .onlyInCity = false,
     .hasBonusLevel = true,
     .nextLevelIndex = 4,
     .countdown = 0,
     .freedCharacters = 0,
     .expected = {"BonusStageSelect"}},
    {.name = "InterstitialWhenDue",
     .beforeRewards = false,
     .onlyInCity = false,
     .hasBonusLevel = false,
     .nextLevelIndex = 4,
     .countdown = 0,
     .freedCharacters = 0,
     .expected = {"InterstitialEndOfLevel", "Menu"}},
    {.name = "NextLevelWhileTheCountdownRuns",
     .beforeRewards = false,
     .onlyInCity = false,
     .hasBonusLevel = false,
     .nextLevelIndex = 4,
     .countdown = 5,
     .freedCharacters = 0,
     .expected = {"Menu"}},
    {.name = "NoInterstitialBeforeIndexTwo",
     .beforeRewards = false,
     .onlyInCity = false,
     .hasBonusLevel = false,
     .nextLevelIndex = 1,
     .countdown = 0,
     .freedCharacters = 0,
     .expected = {"Menu"}},
    {.name = "BeforeRewardsOffersTheBonusAfterTheTap",
     .beforeRewards = true,
     .onlyInCity = false,
     .hasBonusLevel = true,
     .nextLevelIndex = 4,
     .countdown = 0,
     .freedCharacters = 0,
     .expected = {"BonusStageSelect"}},
    {.name = "BeforeRewardsHasNoInterstitialAfterTheTap",
     .beforeRewards = true,
     .onlyInCity = false,
     .hasBonusLevel = false,
     .nextLevelIndex = 4,
     .countdown = 0,
     .freedCharacters = 0,
     .expected = {"Menu"}},
    {.name = "OnlyInCityWithNoFreedCharacter",
     .beforeRewards = false,
     .onlyInCity = true,
     .hasBonusLevel = true,
     .nextLevelIndex = 4,
     .countdown = 0,
     .freedCharacters = 0,
     .expected = {"InterstitialEndOfLevel", "Menu"}},
    {.name = "OnlyInCityWithFreedCharactersLeavesItToTheCity",
     .beforeRewards = false,
     .onlyInCity = true,
     .hasBonusLevel = false,
     .nextLevelIndex = 4,
     .countdown = 0,
     .freedCharacters = 2,
     .expected = {"Menu"}},
};

struct SuccessContinue : support::GameSceneTest, ::testing::WithParamInterface<ContinueCase> {};

// The win runs under the default switches, so every row reaches LevelSuccess in the same way. The
// row's values are set only afterwards and can affect nothing but the tap.
TEST_P(SuccessContinue, LeadsToThePhaseTheSwitchesName) {
    const ContinueCase& c = GetParam();
    Start();
    Flow().TapCallback();
    Levels().OnLevelEnded(true);
    ASSERT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
    game::ABManager& ab = *game::ABManager::Instance();
    ab.isPlacementAfterRewards = !c.beforeRewards;
    ab.cityBuilderInterstitialOnlyInCity = c.onlyInCity;
    if (c.hasBonusLevel) Levels().currentBonusLevel = game::BonusLevelData{};
    Levels().SetCurrentLevelIndex(c.nextLevelIndex);
    Flow().interstitialCountdown = c.countdown;
    game::CityBuilderManager::Instance()->numberOfPnjsMerged = c.freedCharacters;
    const size_t mark = Phases().size();

    Flow().TapCallback();

    EXPECT_EQ(PhasesSince(mark), c.expected);
    const bool offerShown = world.Find("BonusLevelSelectUI") != nullptr;
    // Reading the last phase needs a non-empty list; each row names at least one phase. The screen
    // and the phase must agree in both directions, so a leftover offer also fails.
    EXPECT_EQ(offerShown, c.expected.back() == "BonusStageSelect");
}

INSTANTIATE_TEST_SUITE_P(Table, SuccessContinue, ::testing::ValuesIn(kContinues),
                         [](const auto& param) { return std::string(param.param.name); });

/// A win with the countdown run out, and whether an "EndLevel" interstitial follows before the next level.
struct FirstLevelsCase {
    const char* name;
    // The index of the level just won. By the time of the tap it has grown by one, so winning
    // index 1 means tapping at index 2.
    int wonLevelIndex;
    bool afterFirstLevel;  // "IS_AFTER_FIRST_LEVEL"
    bool beforeRewards;    // "CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS"
    // True if one EndLevel request is expected, at the level end or after the tap, depending on
    // the placement switch.
    bool interstitial;
};

// The outcome depends on the level won and not on the placement: index 2 brings an interstitial in
// both placements, index 1 only when first levels are allowed. The check after the rewards runs
// when the index has already advanced, so it must still spare index 2, reached by winning index 1.
const FirstLevelsCase kFirstLevels[] = {
    {.name = "FirstLevel", .wonLevelIndex = 0, .afterFirstLevel = false, .beforeRewards = false, .interstitial = false},
    {.name = "SecondLevel",
     .wonLevelIndex = 1,
     .afterFirstLevel = false,
     .beforeRewards = false,
     .interstitial = false},
    {.name = "ThirdLevel", .wonLevelIndex = 2, .afterFirstLevel = false, .beforeRewards = false, .interstitial = true},
    {.name = "FirstLevelAllowed",
     .wonLevelIndex = 0,
     .afterFirstLevel = true,
     .beforeRewards = false,
     .interstitial = true},
    {.name = "SecondLevelAllowed",
     .wonLevelIndex = 1,
     .afterFirstLevel = true,
     .beforeRewards = false,
     .interstitial = true},
    {.name = "BeforeRewardsFirstLevel",
     .wonLevelIndex = 0,
     .afterFirstLevel = false,
     .beforeRewards = true,
     .interstitial = false},
    {.name = "BeforeRewardsSecondLevel",
     .wonLevelIndex = 1,
     .afterFirstLevel = false,
     .beforeRewards = true,
     .interstitial = false},
    {.name = "BeforeRewardsThirdLevel",
     .wonLevelIndex = 2,
     .afterFirstLevel = false,
     .beforeRewards = true,
     .interstitial = true},
    {.name = "BeforeRewardsSecondLevelAllowed",
     .wonLevelIndex = 1,
     .afterFirstLevel = true,
     .beforeRewards = true,
     .interstitial = true},
};

struct FirstLevels : support::GameSceneTest, ::testing::WithParamInterface<FirstLevelsCase> {};

// The requests are read only after the tap, so one comparison covers both moments and also catches
// an interstitial requested at each of them.
TEST_P(FirstLevels, AreFollowedByAnInterstitialOnlyWhenTheSwitchAllowsIt) {
    const FirstLevelsCase& c = GetParam();
    Start();
    Flow().TapCallback();
    game::ABManager& ab = *game::ABManager::Instance();
    ab.isAfterFirstLevel = c.afterFirstLevel;
    ab.isPlacementAfterRewards = !c.beforeRewards;
    Levels().SetCurrentLevelIndex(c.wonLevelIndex);
    // With the countdown at 0, only the index and the switches decide.
    Flow().interstitialCountdown = 0;
    world.Trace().ClearCaptured();

    Levels().OnLevelEnded(true);
    ASSERT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
    Flow().TapCallback();

    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
    EXPECT_EQ(AdRequests(), c.interstitial ? std::vector<std::string>{"EndLevel"} : std::vector<std::string>{});
    EXPECT_EQ(Levels().CurrentLevelIndex(), c.wonLevelIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstLevels, ::testing::ValuesIn(kFirstLevels),
                         [](const auto& param) { return std::string(param.param.name); });

// The end screens' own buttons hand the game back once per opening, after the fade and 1 s.
TEST_F(LevelEndEffects, EndScreenButtonsContinueOnceAfterTheFade) {
    struct Case {
        const char* name;
        bool won;
        const char* screen;
        const char* button;
    } cases[] = {{"success", true, "LevelSuccessUI", "ContinueButton"},
                 {"failure", false, "LevelFailedUI", "RestartButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the scene again for each row gives a new flow and new screens, so the first
        // row's click cannot count against the second.
        world.LoadSceneNow(1);
        world.StepFrame(support::kFrame);
        Flow().TapCallback();
        Levels().OnLevelEnded(c.won);
        eng::GameObject* screen = world.Find(c.screen);
        ASSERT_NE(screen, nullptr);
        eng::ui::Button* button = nullptr;
        // A screen can hold several buttons, so the wanted one is picked by its object's name. The
        // null check below catches a button that was renamed.
        for (eng::ui::Button* b : screen->GetComponentsInChildren<eng::ui::Button>())
            if (b->gameObject()->name() == c.button) button = b;
        ASSERT_NE(button, nullptr);
        const size_t mark = Phases().size();

        EXPECT_TRUE(button->Click());
        // The second click must be swallowed. If it counted, the flow would go past the menu and
        // the phase list below would have more than one entry.
        button->Click();
        // The hand-over must fall between frame 50 and frame 70 after the click. The gap leaves
        // room for the fade without fixing the exact frame.
        world.StepFrames(50, support::kFrame);
        EXPECT_TRUE(PhasesSince(mark).empty()) << "the flow waits for the fade";
        world.StepFrames(20, support::kFrame);
        EXPECT_EQ(PhasesSince(mark), (Phases_{"Menu"}));
    }
}

struct CityBuilderHandOver : support::GameSceneTest {
    // Leaves the flow on the success screen with everything ready for the city. The switches are
    // set after the win because they are read at the next tap, and the countdown of 10 keeps an
    // interstitial from being due at that tap.
    void WinWithFreedCharacters() {
        Start();
        Flow().TapCallback();
        Levels().SetCurrentLevelIndex(2);
        Levels().OnLevelEnded(true);
        game::ABManager::Instance()->cityBuilder = true;
        game::CityBuilderManager::Instance()->numberOfPnjsMerged = 3;
        Flow().interstitialCountdown = 10;
    }
};

TEST_F(CityBuilderHandOver, TheProposalShowsOnceTheTutorialIsDone) {
    // Stored before the scene starts, so the tutorial already counts as done while the scene sets
    // itself up.
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    WinWithFreedCharacters();
    Flow().TapCallback();
    // The proposal lies over the flow without a phase of its own: the screen changes, but the
    // state stays LevelSuccess until QuitCityBuilder carries on to the menu.
    EXPECT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
    EXPECT_NE(world.Find("ProposeCityBuilder"), nullptr);
    EXPECT_EQ(world.Find("LevelSuccessUI"), nullptr);

    Flow().QuitCityBuilder();
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
}

// Relies on the tutorial key not being set. The player is then not asked, and the phase stays
// LevelSuccess, which shows that the tap did not go on to the menu or the next level.
TEST_F(CityBuilderHandOver, WithoutTheTutorialTheCityOpensAtOnce) {
    WinWithFreedCharacters();
    Flow().TapCallback();
    EXPECT_EQ(Flow().GetState(), EGamePhase::LevelSuccess);
    EXPECT_EQ(world.Find("ProposeCityBuilder"), nullptr);
    EXPECT_EQ(Phases().back(), "LevelSuccess");
}

}  // namespace
}  // namespace gametest
