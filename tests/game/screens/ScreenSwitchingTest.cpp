/*
 * Checks which screens are visible as the game moves between phases and as remote switches change.
 * The shared fixture presses real buttons and looks objects up by name, and most tests are tables
 * whose rows give the steps or settings and the expected visibility. Switches are generally
 * written before the scene starts; the bonus offer test changes its switch in a running scene and
 * therefore runs the AB manager's Init again. Tests that need several starts create a new world
 * for each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/ui/Widgets.h"
#include "game/gameplay/Level.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/NoInternetPopUp.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;

// Adds name-based lookups to the scene fixture; the tables below express their expectations
// through them.
struct Screens : support::GameSceneTest {
    // Find passes over inactive objects, so a null result means hidden. It also means absent, so a
    // misspelled name reads as hidden and would satisfy an expectation of false.
    bool Shown(const char* name) const { return world.Find(name) != nullptr; }
    game::UIManager& UI() { return *game::UIManager::Instance(); }
    /// Presses the play button of the main menu in use, as a finger would.
    bool PressPlay() {
        // The lookup yields null while no menu with a play button is showing, and the press then
        // reports false instead of crashing.
        eng::GameObject* button = world.Find("PlayButton");
        return button && button->GetComponent<eng::ui::Button>()->Click();
    }
};

// ---------------------------------------------------------------- the screens of each phase

/// The objects whose visibility the phases switch, in this order.
const char* const kScreens[] = {"MainMenuUI",         "GameplayUI",          "Progression",
                                "LevelDisplay",       "LevelSuccessUI",      "LevelFailedUI",
                                "BonusLevelSelectUI", "BonusLevelSuccessUI", "MiniGame"};

// One way to reach a phase, and the screens expected there. The reach field is a plain function
// pointer, so its lambdas cannot capture and receive the fixture as an argument.
struct PhaseCase {
    const char* name;
    void (*reach)(Screens&);
    EGamePhase phase;
    // Needs one entry for each name in kScreens, in the same order, because the test indexes both
    // with the same counter.
    std::vector<bool> shown;  // by kScreens
};

// Rows start from a freshly started scene, so each one walks the whole way from the menu to its
// phase.
const PhaseCase kPhases[] = {
    {"Menu", [](Screens&) {}, EGamePhase::Menu, {true, false, true, false, false, false, false, false, false}},
    {"Gameplay",
     [](Screens& t) { t.PressPlay(); },
     EGamePhase::Gameplay,
     {false, true, false, true, false, false, false, false, false}},
    {"LevelSuccess",
     [](Screens& t) {
         t.PressPlay();
         t.Levels().LevelInstance->OnLevelCompleted(true);
     },
     EGamePhase::LevelSuccess,
     {false, false, true, false, true, false, false, false, false}},
    {"LevelFailure",
     [](Screens& t) {
         t.PressPlay();
         t.Levels().LevelInstance->OnLevelCompleted(false);
     },
     EGamePhase::LevelFailure,
     {false, false, true, false, false, true, false, false, false}},
    {"BonusStageSelect",
     [](Screens& t) {
         t.PressPlay();
         // The bonus level must be set before the level completes. The tap on the success screen
         // then leads to the bonus choice, which opens while LevelSuccessUI stays visible.
         t.Levels().currentBonusLevel = game::BonusLevelData{};
         t.Levels().LevelInstance->OnLevelCompleted(true);
         t.Flow().TapCallback();
     },
     EGamePhase::BonusStageSelect,
     {false, false, true, false, true, false, true, false, false}},
    {"BonusStageSuccess",
     [](Screens& t) {
         t.PressPlay();
         // Entered directly from gameplay, so the HUD and the level display are still expected
         // beneath the bonus success screen.
         t.Flow().ChangeState(EGamePhase::BonusStageSuccess);
     },
     EGamePhase::BonusStageSuccess,
     {false, true, false, true, false, false, false, true, false}},
    {"ATreasureHuntWin",
     [](Screens& t) {
         t.PressPlay();
         // The mini game is a layer and not a phase: the state stays Gameplay and the HUD remains
         // shown with it.
         t.UI().ToggleMiniGame();
     },
     EGamePhase::Gameplay,
     {false, true, false, true, false, false, false, false, true}},
};

struct PhaseScreens : Screens, ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseScreens, ShowWhatThePhaseNeeds) {
    const PhaseCase& c = GetParam();
    Start();
    c.reach(*this);
    // Asserted before the screens are compared, since a mismatch in a wrong phase would say
    // nothing about the phase under test.
    ASSERT_EQ(Flow().GetState(), c.phase);
    for (size_t i = 0; i < std::size(kScreens); ++i) EXPECT_EQ(Shown(kScreens[i]), c.shown[i]) << kScreens[i];
}

INSTANTIATE_TEST_SUITE_P(Table, PhaseScreens, ::testing::ValuesIn(kPhases),
                         [](const auto& param) { return std::string(param.param.name); });

// Both settings run in one test, each in its own world, with the switch written before Start so
// that it is in place when the menu and the bar are chosen.
TEST(ScreenVariants, TheReworkedMenuAndBarReplaceTheDefaultOnesByTheSwitch) {
    for (const bool rework : {false, true}) {
        support::GameWorld fresh;
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("DEFAULT_MENU_REWORK", rework);
        fresh.Start();
        SCOPED_TRACE(rework ? "rework" : "default");
        EXPECT_EQ(fresh.Find("MainMenuReworkUI") != nullptr, rework);
        EXPECT_EQ(fresh.Find("MainMenuUI") != nullptr, !rework);
        EXPECT_EQ(fresh.Find("LevelProgressReworkUI") != nullptr, rework);
        EXPECT_EQ(fresh.Find("LevelProgressUI") != nullptr, !rework);
        // Both menu variants name their button PlayButton, so the same lookup must start play in
        // either.
        fresh.Find("PlayButton")->GetComponent<eng::ui::Button>()->Click();
        EXPECT_EQ(game::GameManager::Instance()->GetState(), EGamePhase::Gameplay);
    }
}

// ---------------------------------------------------------------- the offline-play popup

struct OfflineCase {
    // One popup mode and connection state, with the outcome of two plays in a row. The second play
    // shows what is remembered: an inform panel that was dismissed stays away, while a block
    // returns every time.
    const char* name;
    int mode;  // "OFFLINE_PLAY_POPUP"
    bool online;
    bool dismissInform;  // the player closes the inform panel after the first play
    // For each of two plays from the menu: the panels shown and the phase after the tap.
    bool inform1, block1;
    EGamePhase after1;
    bool inform2, block2;
    EGamePhase after2;
};

// Offline, mode 1 informs and lets play start, and mode 2 blocks and keeps the menu. Modes 0 and 3
// show nothing and play, and being online suppresses both popups.
const OfflineCase kOffline[] = {
    {.name = "NoPopup",
     .mode = 0,
     .online = false,
     .dismissInform = false,
     .inform1 = false,
     .block1 = false,
     .after1 = EGamePhase::Gameplay,
     .inform2 = false,
     .block2 = false,
     .after2 = EGamePhase::Gameplay},
    {.name = "InformOnceThenPlay",
     .mode = 1,
     .online = false,
     .dismissInform = true,
     .inform1 = true,
     .block1 = false,
     .after1 = EGamePhase::Gameplay,
     .inform2 = false,
     .block2 = false,
     .after2 = EGamePhase::Gameplay},
    {.name = "InformUntilDismissed",
     .mode = 1,
     .online = false,
     .dismissInform = false,
     .inform1 = true,
     .block1 = false,
     .after1 = EGamePhase::Gameplay,
     .inform2 = true,
     .block2 = false,
     .after2 = EGamePhase::Gameplay},
    {.name = "BlockEveryTime",
     .mode = 2,
     .online = false,
     .dismissInform = false,
     .inform1 = false,
     .block1 = true,
     .after1 = EGamePhase::Menu,
     .inform2 = false,
     .block2 = true,
     .after2 = EGamePhase::Menu},
    {.name = "BlockOnlineNeverShows",
     .mode = 2,
     .online = true,
     .dismissInform = false,
     .inform1 = false,
     .block1 = false,
     .after1 = EGamePhase::Gameplay,
     .inform2 = false,
     .block2 = false,
     .after2 = EGamePhase::Gameplay},
    {.name = "InformOnlineNeverShows",
     .mode = 1,
     .online = true,
     .dismissInform = false,
     .inform1 = false,
     .block1 = false,
     .after1 = EGamePhase::Gameplay,
     .inform2 = false,
     .block2 = false,
     .after2 = EGamePhase::Gameplay},
    // A mode without a popup must not leave the play button doing nothing.
    {.name = "UnknownModePlays",
     .mode = 3,
     .online = false,
     .dismissInform = false,
     .inform1 = false,
     .block1 = false,
     .after1 = EGamePhase::Gameplay,
     .inform2 = false,
     .block2 = false,
     .after2 = EGamePhase::Gameplay},
};

struct OfflinePlay : Screens, ::testing::WithParamInterface<OfflineCase> {
    // Checks both panels and the phase together, because a popup may accompany play or prevent it:
    // inform goes with Gameplay, block with Menu.
    void ExpectPlay(bool inform, bool block, EGamePhase after) {
        PressPlay();
        EXPECT_EQ(Shown("InformPlayer"), inform);
        EXPECT_EQ(Shown("BlockPlayer"), block);
        EXPECT_EQ(Flow().GetState(), after);
    }
};

TEST_P(OfflinePlay, TheSwitchDecidesThePopupAndWhetherPlayStarts) {
    const OfflineCase& c = GetParam();
    // The mode and the connection are set before Start, so the first press already meets them.
    Remote().Ints.AddOrSet("OFFLINE_PLAY_POPUP", c.mode);
    world.SetInternetReachable(c.online);
    Start();

    {
        SCOPED_TRACE("first play");
        ExpectPlay(c.inform1, c.block1, c.after1);
    }
    // Closing the panel through its own button is what makes it count as dismissed; the rows
    // without this step expect the panel again.
    if (c.dismissInform) world.Find("ContinueButton")->GetComponent<eng::ui::Button>()->Click();
    // The world is still offline here. The retry button closes the block panel all the same, and
    // the second press must bring it back.
    if (c.block1) world.Find("RetryButton")->GetComponent<eng::ui::Button>()->Click();
    EXPECT_FALSE(Shown("BlockPlayer"));
    // A blocked play never left the menu, so only a started one has to return there through the
    // HUD before the second press.
    if (Flow().GetState() != EGamePhase::Menu) {
        eng::GameObject* restart = world.Find("RestartLevelButton");  // the HUD's restart
        ASSERT_NE(restart, nullptr);
        ASSERT_TRUE(restart->GetComponent<eng::ui::Button>()->Click());
        ASSERT_EQ(Flow().GetState(), EGamePhase::Menu);
    }
    {
        SCOPED_TRACE("second play");
        ExpectPlay(c.inform2, c.block2, c.after2);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OfflinePlay, ::testing::ValuesIn(kOffline),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- the no-ads panel

TEST_F(Screens, TheNoAdsPanelOpensOnTheFirstMenuAtLevelIndexTwoAndNeverAgain) {
    // Only the level index keeps the panel closed at the start, as the switch is already on.
    Remote().Booleans.AddOrSet("NO_ADS_24H_CONTROL", true);
    Start();
    EXPECT_FALSE(Shown("AdsControlPanelUI"));

    Levels().SetCurrentLevelIndex(2);
    // Changing to Menu while already in it runs the phase's entry again, which is where the panel
    // is decided.
    Flow().ChangeState(EGamePhase::Menu);
    EXPECT_TRUE(Shown("AdsControlPanelUI"));
    // This flag records that the panel has had its one opening. It is what the last part of the
    // test relies on, where switch and index still match.
    EXPECT_TRUE(UI().OneTimeNoAdsPopUp());

    // Closed by hand first, so that finding it open afterwards would mean it was opened a second
    // time.
    world.Find("AdsControlPanelUI")->SetActive(false);
    Flow().ChangeState(EGamePhase::Menu);
    EXPECT_FALSE(Shown("AdsControlPanelUI"));
}

TEST(NoAdsPanel, NeverOpensOffTheSwitchOrAwayFromIndexTwo) {
    // Pairs of switch and level index. Each breaks just one condition: the switch is off at index
    // 2, or it is on at the neighbouring indices 3 and 1.
    const std::pair<bool, int> kCases[] = {{false, 2}, {true, 3}, {true, 1}};
    for (const auto& [on, index] : kCases) {
        // A new world per pair keeps the one-time flag of one case from hiding a wrong opening in
        // the next.
        support::GameWorld fresh;
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("NO_ADS_24H_CONTROL", on);
        fresh.Start();
        game::LevelManager::Instance()->SetCurrentLevelIndex(index);
        game::GameManager::Instance()->ChangeState(EGamePhase::Menu);
        EXPECT_EQ(fresh.Find("AdsControlPanelUI"), nullptr) << on << " at " << index;
    }
}

// ---------------------------------------------------------------- the bonus offer's two screens

struct OfferCase {
    // The switch selects the screen and the trigger opens or closes the offer inside it, so screen
    // and offer are expected separately.
    bool afterEveryBoss;
    bool trigger;
    bool defaultScreen, defaultOffer, bossScreen, bossOffer;
};

// The order matters, as all rows run in one scene. The third row starts with the default screen
// still shown by the second, and so also checks that changing the switch hides it.
const OfferCase kOffers[] = {
    {.afterEveryBoss = false,
     .trigger = true,
     .defaultScreen = true,
     .defaultOffer = true,
     .bossScreen = false,
     .bossOffer = false},
    {.afterEveryBoss = false,
     .trigger = false,
     .defaultScreen = true,
     .defaultOffer = false,
     .bossScreen = false,
     .bossOffer = false},
    {.afterEveryBoss = true,
     .trigger = true,
     .defaultScreen = false,
     .defaultOffer = false,
     .bossScreen = true,
     .bossOffer = true},
    // Closing the after-every-boss offer leaves its screen shown: only its content closes.
    {.afterEveryBoss = true,
     .trigger = false,
     .defaultScreen = false,
     .defaultOffer = false,
     .bossScreen = true,
     .bossOffer = false},
};

TEST_F(Screens, TheBonusOfferShowsTheScreenTheSwitchSelects) {
    Start();
    for (const OfferCase& c : kOffers) {
        Remote().Booleans.AddOrSet("BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", c.afterEveryBoss);
        // The scene is already running, so Init is called again to take over the switch just
        // written before the offer is triggered.
        game::ABManager::Instance()->Init();
        game::BonusLevelSelectUIContainer::Instance()->EnableBonusModel(c.trigger);
        SCOPED_TRACE(std::string(c.afterEveryBoss ? "after every boss, " : "default, ") +
                     (c.trigger ? "open" : "closed"));
        EXPECT_EQ(Shown("DefaultBonusLevelSelect"), c.defaultScreen);
        EXPECT_EQ(Shown("BonusLevelSelectUI"), c.defaultOffer);
        EXPECT_EQ(Shown("AfterEveryBossBonusLevelSelect"), c.bossScreen);
        EXPECT_EQ(Shown("BonusLevelAfterEveryBossLevelUI"), c.bossOffer);
    }
}

// ---------------------------------------------------------------- the screen's shape

TEST_F(Screens, ThePhoneSizeFollowsTheAspectRatio) {
    Start();
    // With a width of 1000 the heights are ratios of 2.1, 2.0, 1.8, 1.78 and 1.0. The tall iPhone
    // class therefore starts above 2.0 and at most at 2.1, and Normal ends somewhere from 1.78 up
    // to 1.8.
    const std::pair<int, game::PhoneSize> kHeights[] = {{2100, game::PhoneSize::IphoneTall},
                                                        {2000, game::PhoneSize::AndroidTall},
                                                        {1800, game::PhoneSize::AndroidTall},
                                                        {1780, game::PhoneSize::Normal},
                                                        {1000, game::PhoneSize::Normal}};
    for (const auto& [height, size] : kHeights) {
        world.App().screenWidth = 1000;
        world.App().screenHeight = height;
        // The size is worked out by this call, so it has to follow each change of the screen's
        // dimensions.
        UI().AdjustScreenElements();
        EXPECT_EQ(UI().GetPhoneSize(), size) << height;
    }
    EXPECT_EQ(UI().Canvas(), world.FindWithTag("Canvas"));
}

}  // namespace
}  // namespace gametest
