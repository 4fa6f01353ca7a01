/*
 * Plays the Christmas season in the whole game scene and checks both what the player sees and what
 * is saved. A test sets the date and remote values before the world starts, acts through
 * ChristmasManager, its buttons, faked ad events or the level manager, then reads back stored
 * keys, gems and shown objects. A seasonal level moves through four stored states: 0 locked, 1
 * waiting for videos, 2 playable, 3 played. Winning a started level takes it to 3 and the next one
 * from 0 to 1; three watched videos take that one to 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/meta/ChristmasManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

// The same ad goes with each started, rewarded and closed event, so the three read as one video.
const sdk::AdInfo kRewardedAd("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);

// Changes just the starting clock, to 10:00 on the given day, and keeps the other test settings.
// The season depends on this date.
eng::WorldSettings At(int year, int month, int day) {
    eng::WorldSettings settings = eng::testing::TestSettings();
    settings.clockStart = eng::DateTime::FromParts(year, month, day, 10, 0, 0);
    return settings;
}

// The game scene in the season (20 December 2022) with every seasonal switch on.
struct Christmas : ::testing::Test {
    // The settings are a parameter so that a derived fixture can move the date. The world is built
    // here but not started, which leaves a test room to write saves and remote values first.
    explicit Christmas(eng::WorldSettings settings = At(2022, 12, 20)) : world(std::move(settings)) {}
    // The switches are written before the scene starts, so the first menu already finds them on. A
    // test that needs other remote values or a save must also write them before calling this.
    void Start() {
        for (const char* key : {"CHRISTMAS_UI", "CHRISTMAS_MISSION", "CHRISTMAS_SPECIAL_LEVEL_PANEL"})
            support::GameSceneTest::Remote().Booleans.AddOrSet(key, true);
        world.Start();
    }
    static ChristmasManager& Manager() { return *ChristmasManager::Instance(); }
    // The index is checked by at(): a negative one becomes a huge size_t and throws instead of
    // reading outside the list.
    static ButtonRevealChristmasPanel& Button(int i) {
        return *Manager().buttonsReveal.at(static_cast<size_t>(i)).Get();
    }
    // Called without an argument, ModifyGems serves here as a plain read of the balance.
    static int Gems() { return PlayerCurrency::Instance()->ModifyGems(); }
    // The fallback of -1 is none of the states 0 to 3, so a key that was never written cannot pass
    // for a locked level.
    int State(int i) { return world.Prefs().GetInt(ChristmasManager::StateKey(i), -1); }
    int Videos(int i) { return world.Prefs().GetInt(ChristmasManager::VideosKey(i), -1); }
    static std::string Label(int i) { return Button(i).numberOfAdsSeenTmp.Get()->text(); }

    support::GameWorld world;
};

// The first menu writes the starting table: level 0 at state 2, levels 1 to 4 at state 0, and a
// video count of 0 for all five.
TEST_F(Christmas, TheFirstMenuMakesTheFirstLevelPlayableAndWinningItOpensTheNextForVideos) {
    Start();
    EXPECT_EQ(State(0), 2);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(State(i), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Videos(i), 0);
    EXPECT_TRUE(Button(0).availableToPlayGo.Get()->activeSelf());
    EXPECT_TRUE(Button(1).lockedGo.Get()->activeSelf());
    EXPECT_TRUE(Manager().levelButton.Get()->activeSelf());
    for (const auto& decoration : Manager().christmasUi) EXPECT_TRUE(decoration.Get()->activeSelf());

    Manager().OpenChristmasLevelPanel();
    // The button both starts level 0 and closes the panel. The start matters for the next call,
    // because ChristmasLevelCompleted acts on the level that was started and changes no button
    // without one.
    ASSERT_TRUE(world.Find("PlayChristmasLevelButton")->GetComponent<eng::ui::Button>()->Click());
    EXPECT_FALSE(Manager().christmasLevelPanel.Get()->activeSelf());
    Manager().ChristmasLevelCompleted();
    EXPECT_EQ(State(0), 3);
    EXPECT_FALSE(Button(0).gameObject()->activeSelf());
    EXPECT_EQ(State(1), 1);
    EXPECT_TRUE(Button(1).videoAdsGo.Get()->activeSelf());
    EXPECT_EQ(Label(1), "0/3");
}

// Winning level 0 first is what puts button 1 into state 1, where videos count. Its video button
// can then be clicked once per step.
TEST_F(Christmas, VideosPayFiveHundredThenAThousandAndTheThirdUnlocksTheLevel) {
    Start();
    auto bridge = support::FakeAds(*AdManager::Instance());
    bridge->rewarded = true;
    Manager().StartChristmasLevel(0);
    Manager().ChristmasLevelCompleted();
    Manager().OpenChristmasLevelPanel();
    auto* video = Button(1)
                      .videoAdsGo.Get()
                      ->transform()
                      ->Find("UnlockChristmasLevelButton")
                      ->gameObject()
                      ->GetComponent<eng::ui::Button>();
    // What one video should bring: the gems gained, the state and video count stored afterwards,
    // and the label and ticks on the button.
    struct Step {
        int gems, state, videos;
        const char* label;
        int ticks;
    };
    // The third video pays no gems: it takes state 1 to 2 instead. The label and ticks of that
    // last row are not compared, since they are read only while the button still waits for videos.
    for (const Step step : {Step{500, 1, 1, "1/3", 1}, Step{1000, 1, 2, "2/3", 2}, Step{0, 2, 3, "2/3", 2}}) {
        SCOPED_TRACE(step.videos);
        // Read anew in each round, so 500 and then 1000 are gains over the previous balance and
        // not totals.
        const int gems = Gems();
        ASSERT_TRUE(video->Click());
        sdk::QuorlBridge::DeliverRewardedVideoAdStarted(kRewardedAd);
        // The reward carried by the event says one gem, yet the balance must rise by the step's
        // own 500 or 1000. The payment follows the video count and not the event's amount.
        sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("UnlockChristmasPanel", "Gems", 1),
                                                         kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd);
        // The balance is compared after three seconds of frames, not directly after the video
        // closes.
        world.Run(3.0f);
        EXPECT_EQ(Gems(), gems + step.gems);
        EXPECT_EQ(State(1), step.state);
        EXPECT_EQ(Videos(1), step.videos);
        if (step.state == 1) {
            EXPECT_EQ(Label(1), step.label);
            int shown = 0;
            for (const auto& tick : Button(1).validatedImages) shown += tick.Get()->activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, step.ticks);
        }
    }
    EXPECT_TRUE(Button(1).availableToPlayGo.Get()->activeSelf());
    // Only a button waiting for videos counts one: a playable, locked or played one pays nothing.
    const int gems = Gems();
    // At this point button 0 is played, button 1 playable and button 2 locked, one of each state
    // that must ignore a video. Button 1 therefore stays at 3 videos and button 2 at 0.
    for (int i : {0, 1, 2}) Manager().WatchedAdVideo(i);
    world.Run(3.0f);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Videos(1), 3);
    EXPECT_EQ(Videos(2), 0);
}

// The count is held to the range 0 to 20 and the bar shows count / 20. A stored 7 gives "07/20"
// and 7 / 20 = 0.35, 25 is shown as 20 with a full bar, and -3 as 0 with an empty one.
TEST_F(Christmas, TheMissionCountIsHeldToItsGoalShownWithTwoDigitsAndClaimedOnlyComplete) {
    struct Case {
        int stored;
        const char* label;
        float fill;
        bool complete;
    };
    world.Prefs().SetInt(game::ChristmasManager::kPresentsKey, 7);
    Start();
    for (const Case c : {Case{7, "07/20", 0.35f, false}, Case{25, "20/20", 1.0f, true}, Case{-3, "00/20", 0, false}}) {
        SCOPED_TRACE(c.stored);
        Manager().SetChristmasPresentsRecolted(c.stored);
        EXPECT_EQ(Manager().missionProgressionTmp.Get()->text(), c.label);
        EXPECT_FLOAT_EQ(Manager().missionProgressFill.Get()->fillAmount(), c.fill);
        // The notification and the button's animation go on together, and only with the count at
        // its goal.
        EXPECT_EQ(Manager().claimButtonNotif.Get()->activeSelf(), c.complete);
        EXPECT_EQ(Manager().claimButtonAnimator.Get()->enabled(), c.complete);
    }
    // One short of the goal, so the claim below must pay nothing. The two presents collected
    // afterwards make 19 + 1 = 20, and the second is held at 20.
    Manager().SetChristmasPresentsRecolted(19);
    const int gems = Gems();
    Manager().OnClaimChrismasMissionRewardClick();
    world.Run(3.0f);
    EXPECT_EQ(Gems(), gems) << "not complete yet";
    Manager().OnPresentCollected();
    Manager().OnPresentCollected();
    EXPECT_EQ(world.Prefs().GetInt(game::ChristmasManager::kPresentsKey), 20);
    ASSERT_TRUE(world.Find("ClaimChristmasMissionButton")->GetComponent<eng::ui::Button>()->Click());
    world.Run(3.0f);
    // A completed mission pays 150 gems and puts the stored count back to 0, which lets the
    // mission be filled again.
    EXPECT_EQ(Gems(), gems + 150);
    EXPECT_EQ(world.Prefs().GetInt(game::ChristmasManager::kPresentsKey), 0);
}

TEST_F(Christmas, EachMenuDressesTheLevelsGemsAsPresentsAndTheMissionsListMovesDownOnce) {
    Start();
    const eng::ui::RectTransform* list = Manager().basicMissionsRoot.Get();
    ASSERT_NE(list, nullptr);
    // Taken after the start, so the two further Init calls are compared with the list's place at
    // that time. A shift repeated by each Init would move it further down.
    const float y = list->anchoredPosition.y;
    // The gems are counted after just over a second of play, not on the first frame.
    world.Run(1.1f);
    int presents = 0;
    for (const Collectable* gem : world.FindObjectsOfType<Collectable>()) presents += gem->isChristmasPresent ? 1 : 0;
    EXPECT_EQ(presents, 3);
    Manager().Init();
    Manager().Init();
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, y);
    EXPECT_TRUE(Manager().specialChristmasMission.Get()->activeSelf());
}

// Starts on 9 January 2023, with the same switches on as in the season.
struct AfterTheSeason : Christmas {
    AfterTheSeason() : Christmas(At(2023, 1, 9)) {}
};

// The date wins over the switches. No state key is written either, so a start outside the season
// leaves the seasonal save untouched.
TEST_F(AfterTheSeason, FromTheNinthOfJanuaryEverythingStaysHiddenWhateverTheSwitches) {
    Start();
    world.Run(1.1f);
    EXPECT_FALSE(world.Prefs().HasKey(game::ChristmasManager::StateKey(0)));
    EXPECT_FALSE(Manager().levelButton.Get()->activeSelf());
    EXPECT_FALSE(Manager().specialChristmasMission.Get()->activeSelf());
    for (const auto& decoration : Manager().christmasUi) EXPECT_FALSE(decoration.Get()->activeSelf());
    for (const Collectable* gem : world.FindObjectsOfType<Collectable>()) EXPECT_FALSE(gem->isChristmasPresent);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(Christmas, APlayedSeasonalLevelIsBuiltFromItsRecordAndOnlyAWinPlaysItsButton) {
    Start();
    // The lost round has to come first: it leaves states 2 and 0, so level 0 can be started again.
    // After the win they are 3 and 1.
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won);
        // A handle and not a raw pointer, because it yields null once the track is destroyed,
        // which is what the check after the next frame relies on.
        const eng::Handle<eng::GameObject> menuTrack = LevelManager::Instance()->LevelInstance.Get()->spawnedLevel;
        ASSERT_TRUE(menuTrack.Get());
        Manager().StartChristmasLevel(0);
        ASSERT_TRUE(Manager().IsChristmasLevelRunning());
        world.StepFrame(support::kFrame);
        EXPECT_FALSE(menuTrack.Get()) << "the menu's track gave way to the seasonal one";
        const eng::GameObject* track = LevelManager::Instance()->LevelInstance.Get()->spawnedLevel.Get();
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->name(), "ChristmasRun01");
        LevelManager::Instance()->OnLevelEnded(won);
        EXPECT_FALSE(Manager().IsChristmasLevelRunning());
        EXPECT_EQ(State(0), won ? 3 : 2);
        EXPECT_EQ(State(1), won ? 1 : 0);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A goal of 0 or less would divide the bar's fill by zero and make the mission complete from the start: refused
// with a warning, the default goal stays.
class ChristmasGoal : public Christmas, public ::testing::WithParamInterface<int> {};

TEST_P(ChristmasGoal, APresentGoalBelowOneIsRefusedAndTheMissionKeepsItsDefault) {
    const int goal = GetParam();
    // Has to be set before Start, since the goal's refusal is logged by the time the scene is up.
    support::GameSceneTest::Remote().Ints.AddOrSet("NUMBER_OF_CHRISTMAS_PRESENTS_TO_COLLECT", goal);
    Start();
    // Exactly one warning is expected, naming the value, the accepted range and the 20 that stays
    // in use.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Remote value NUMBER_OF_CHRISTMAS_PRESENTS_TO_COLLECT = " + std::to_string(goal) +
                                  " is outside [1, 100000] and is refused; keeping 20."),
              1);
    EXPECT_EQ(Manager().missionProgressionTmp.Get()->text(), "00/20");
    EXPECT_FLOAT_EQ(Manager().missionProgressFill.Get()->fillAmount(), 0.0f);
    EXPECT_FALSE(Manager().claimButtonNotif.Get()->activeSelf());
    const int gems = Gems();
    Manager().OnClaimChrismasMissionRewardClick();
    world.Run(3.0f);
    EXPECT_EQ(Gems(), gems) << "nothing to claim with no present collected";
}

// 0 lies directly below the lowest accepted goal of 1, and -4 stands for the negative ones.
INSTANTIATE_TEST_SUITE_P(Table, ChristmasGoal, ::testing::Values(0, -4));

// The panel's opening and closing, a paid video and the mission's claim each give their haptic while the player
// has haptics on, and none at all while they are off.
TEST_F(Christmas, ItsHapticsFollowThePlayersSetting) {
    Start();
    Manager().ChristmasLevelCompleted();  // nothing started: no button changes
    // Winning level 0 is the way to get button 1 waiting for videos, which WatchedAdVideo(1) needs
    // below. The two rounds bring it to 2 of 3 videos, so it still waits in the second.
    Manager().StartChristmasLevel(0);
    LevelManager::Instance()->OnLevelEnded(true);
    ASSERT_EQ(State(1), 1) << "the second level waits for videos";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        HapticManager::Instance()->hapticOn = on;
        // Drops the records of the earlier steps, so each round counts just its own haptics.
        world.Trace().ClearCaptured();
        Manager().OpenChristmasLevelPanel();
        Manager().CloseChristmasLevelPanel();
        Manager().WatchedAdVideo(1);
        // The count is filled again in each round because a paid claim puts it back to 0.
        Manager().SetChristmasPresentsRecolted(20);
        Manager().OnClaimChrismasMissionRewardClick();
        std::vector<std::string> presets;
        for (const auto& record : world.Trace().OfKind("haptic")) presets.push_back(record.value("preset", ""));
        if (!on) {
            EXPECT_TRUE(presets.empty());
            continue;
        }
        // Four actions in the round give four haptics: three light ones and one for success.
        EXPECT_EQ(std::count(presets.begin(), presets.end(), "LightImpact"), 3);
        EXPECT_EQ(std::count(presets.begin(), presets.end(), "Success"), 1);
    }
}

}  // namespace
}  // namespace game
