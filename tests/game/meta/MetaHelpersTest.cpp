/*
 * These tests run small menu features in a simulated world: the progress cells on a hero card, a
 * loading label, analytics events for a notice, a shop panel and time spent, and a debug console's
 * day counter. Some start the whole game scene through a shared fixture, while others build a bare
 * world holding just the component under test. Either way the test moves time itself, then reads
 * the outcome from live objects, saved preferences or what the world recorded. Saved values are
 * read when a scene or component starts, so tests that depend on them write them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/meta/CharaLevelRewardProgression.h"
#include "game/meta/LoadingText.h"
#include "game/meta/SendDesignEventWhenEnabled.h"
#include "game/meta/ShopAnalytics.h"
#include "game/meta/TimeSpentAnalytics.h"
#include "game/meta/UAConsole.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "meta/runtime/DayManager.h"
#include "support/DesignEvents.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::CharaLevelRewardProgression;
using game::HeroUIModule;

using support::DesignEvent;
using support::DesignEvents;

// ---------------------------------------------------------------- the hero cards' progress cells

// The game scene's menu with hero levels on, the starting hero's card set up and highlighted.
struct HeroCells : support::GameSceneTest {
    // The pointers are null until Open fills them from the running scene, which keeps ownership of
    // the objects.
    HeroUIModule* card = nullptr;
    CharaLevelRewardProgression* cells = nullptr;
    game::PlayerCurrency* wallet = nullptr;

    // gtest leaves TestBody pure virtual, so this empty body is what lets HeroCells be built as a
    // plain local, as the HeroCellsSaved test does.
    void TestBody() override {}
    // Start must come first because the card and the wallet are looked up in the running scene.
    // Hero levels are switched on before the card's Init, and the cells are looked up after the
    // highlight has had a moment to run.
    void Open() {
        Start();
        game::ABManager::Instance()->powerPerCharacter = true;
        card = game::MainMenuUI::Current()->heroUI.front().Get();
        card->Init();
        card->SelectedHighlight(true);
        world.Run(0.05f);
        cells = card->refs.levelRewardProgression.Get();
        ASSERT_NE(cells, nullptr);
        wallet = game::PlayerCurrency::Instance();
    }
    std::string Key() const { return cells->SaveKey(); }
    // Counts the cell objects that are active, not the stored number, so tests can compare what is
    // displayed with what is saved.
    int CellsShown() const {
        int shown = 0;
        for (const auto& cell : cells->completeCells) shown += cell->activeSelf() ? 1 : 0;
        return shown;
    }
};

// The row already shows one cell before anything is bought, so four purchases reach five: 1 + 4 =
// 5.
TEST_F(HeroCells, FourBoughtLevelsFillTheFiveCellsPay150GemsAndEmptyTheRow) {
    Open();
    ASSERT_EQ(cells->completeCells.size(), 5u);
    EXPECT_EQ(Key(), game::CharaLevelRewardProgression::SaveKeyOf(game::Characters::Tendrix));
    EXPECT_EQ(CellsShown(), 1);
    EXPECT_EQ(eng::Prefs::GetInt(Key()), 1);

    wallet->AddDirectCurrrency(10000, false);
    // Three purchases take the row from 1 to 4 cells, one short of full, and the saved count must
    // follow at each click.
    for (int bought = 1; bought <= 3; ++bought) {
        card->refs.levelUpButton->Click();
        EXPECT_EQ(CellsShown(), 1 + bought);
        EXPECT_EQ(eng::Prefs::GetInt(Key()), 1 + bought);
    }
    // Balance and price are read before the click, since the purchase changes the balance and may
    // change the next price.
    const int beforeLast = wallet->ModifyGems();
    const int price = card->UpgradeCost();
    card->refs.levelUpButton->Click();
    // Checked before any time passes: the click that fills the row also empties it and saves 0, so
    // a count of 5 is not seen here.
    EXPECT_EQ(CellsShown(), 0);
    EXPECT_EQ(eng::Prefs::GetInt(Key()), 0);
    // Gives the gems time to land. With 9000 gems and a price of 500, the balance afterwards must
    // be 9000 - 500 + 150 = 8650.
    world.Run(2.0f);
    // The reward lands as flying gems of 10, uncharged by the gain multipliers.
    EXPECT_EQ(wallet->ModifyGems(), beforeLast - price + 150);

    // The next bought level starts the next row.
    card->refs.levelUpButton->Click();
    EXPECT_EQ(CellsShown(), 1);
}

// A count stored before the scene starts, and the count expected on display and in the preferences
// once it has loaded.
struct SavedCells {
    int saved;
    int shown;
};

// A resting row holds 0 to 4 cells, as the fifth completes it. So 5 and 12 load as 4, -3 loads as
// 0, and 3 is kept.
TEST(HeroCellsSaved, ACountAtOrPastTheRowOrBelowZeroIsClampedAndLoggedAndPaysNothing) {
    for (const SavedCells c : {SavedCells{5, 4}, SavedCells{12, 4}, SavedCells{-3, 0}, SavedCells{3, 3}}) {
        SCOPED_TRACE(c.saved);
        // Each case gets its own fixture and world. The count is stored after the fixture exists
        // but before Open, so that loading finds it.
        HeroCells stage;
        eng::Prefs::SetInt(game::CharaLevelRewardProgression::SaveKeyOf(game::Characters::Tendrix), c.saved);
        stage.Open();
        const int gems = stage.wallet->ModifyGems();
        // The same wait the purchase test gives its flying gems, so a reward paid late would show
        // up too.
        stage.world.Run(2.0f);
        EXPECT_EQ(stage.wallet->ModifyGems(), gems) << "no reward at load";
        EXPECT_EQ(stage.cells->CurrentCompletedCells(), c.shown);
        EXPECT_EQ(stage.CellsShown(), c.shown);
        // The corrected count must also be written back, not just displayed.
        EXPECT_EQ(eng::Prefs::GetInt(game::CharaLevelRewardProgression::SaveKeyOf(game::Characters::Tendrix)), c.shown);
        EXPECT_EQ(stage.world.LoggedErrorContaining({"CurrentCompletedCellsTendrix", "no reward is paid"}),
                  c.saved != c.shown);
    }
}

// ---------------------------------------------------------------- the loading label

TEST(LoadingLabel, CyclesItsDotsEveryThreeTenthsOfGameTimeAndStartsOverWhenShownAgain) {
    eng::testing::World world;
    eng::GameObject* object = nullptr;
    world.Instantiate([&] {
        object = world.CreateObject("LoadingDots");
        object->AddComponent<game::LoadingText>()->loadingTmp = object->AddComponent<eng::ui::Label>();
        return 0;
    });
    // Texts are due at 0, 0.3, 0.6, 0.9 and 1.2 seconds, so 1.25 seconds gives five, the last one
    // wrapping round to no dots.
    world.StepSeconds(1.25, support::kFrame);
    EXPECT_EQ(world.Texts("LoadingDots"),
              (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING"}));
    const auto records = world.Trace().OfKind("text");
    ASSERT_EQ(records.size(), 5u);
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_NEAR(records[i].value("time", -1.0), 0.3 * static_cast<double>(i), 0.5 * support::kFrame) << i;

    // Frozen game time holds the label.
    eng::Time::SetTimeScale(0);
    // The next text was due at 1.5 seconds, so a further second of running time would have added
    // some.
    world.StepSeconds(1.0, support::kFrame);
    EXPECT_EQ(world.Texts("LoadingDots").size(), 5u);
    eng::Time::SetTimeScale(1);

    object->SetActive(false);
    world.StepSeconds(1.0, support::kFrame);
    object->SetActive(true);
    world.StepSeconds(0.35, support::kFrame);
    const std::vector<std::string> texts = world.Texts("LoadingDots");
    // Guards the end() - 2 below. Only the last two texts are compared: the restart, and the
    // single change that fits into 0.35 seconds.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"LOADING", "LOADING."}));
}

// ---------------------------------------------------------------- one-line design events

TEST(NotEnoughGemsNotice, SendsItsEventEachTimeItShows) {
    eng::testing::World world;
    eng::GameObject* notice = nullptr;
    world.Instantiate([&] {
        notice = world.CreateObject("RvProposal");
        // The object is inactive before the component is added, so creating it does not count as
        // showing it.
        notice->SetActive(false);
        notice->AddComponent<game::SendDesignEventWhenEnabled>();
        return 0;
    });
    world.StepFrames(1);
    EXPECT_TRUE(DesignEvents(world, "MainMenu:").empty());
    for (int i = 0; i < 2; ++i) {
        notice->SetActive(true);
        world.StepFrames(1);
        notice->SetActive(false);
    }
    EXPECT_EQ(DesignEvents(world, "MainMenu:"),
              (std::vector<DesignEvent>{{"MainMenu:NotEnoughGems", 0}, {"MainMenu:NotEnoughGems", 0}}));
}

TEST(ShopPanel, ReportsItsOfferShownAndClosedButNotAClosingByTheQuit) {
    eng::testing::World world;
    eng::GameObject* panel = nullptr;
    world.Instantiate([&] {
        panel = world.CreateObject("ItemShopV3");
        panel->SetActive(false);
        panel->AddComponent<game::ShopAnalytics>()->analyticsName = "Weapons";
        return 0;
    });
    panel->SetActive(true);
    world.StepFrames(1);
    panel->SetActive(false);
    panel->SetActive(true);
    // The panel is open for the second time here, which leaves two showings but one closing, three
    // events in all.
    world.Quit();
    EXPECT_EQ(DesignEvents(world, "").size(), 3u);
    EXPECT_EQ(DesignEvents(world, "ShowingOffer:"),
              (std::vector<DesignEvent>{{"ShowingOffer:Shop:Weapons", 0}, {"ShowingOffer:Shop:Weapons", 0}}));
    EXPECT_EQ(DesignEvents(world, "ClosingOffer:"), (std::vector<DesignEvent>{{"ClosingOffer:Shop:Weapons", 0}}));
}

struct GameSceneAnalytics : support::GameSceneTest {};

// Uses the scene's own shop and notice instead of hand-built ones, so it also checks that the
// components are attached and named there.
TEST_F(GameSceneAnalytics, TheLiveShopAndTheMenusNoticeCarryTheirAnalytics) {
    Start();
    game::UIManager* ui = game::UIManager::Instance();
    ui->ToggleItemShop(true);
    world.Run(0.05f);
    ui->ToggleItemShop(false);
    world.Run(0.05f);
    EXPECT_EQ(DesignEvents(world, "ShowingOffer:"), (std::vector<DesignEvent>{{"ShowingOffer:Shop:ItemShop", 0}}));
    EXPECT_EQ(DesignEvents(world, "ClosingOffer:"), (std::vector<DesignEvent>{{"ClosingOffer:Shop:ItemShop", 0}}));

    // The random hero without the gems for it shows the notice.
    Levels().SetCurrentLevelIndex(2);
    game::MainMenuUI::Current()->RandomHeroOnClick();
    EXPECT_EQ(DesignEvents(world, "MainMenu:NotEnoughGems"), (std::vector<DesignEvent>{{"MainMenu:NotEnoughGems", 0}}));
}

// ---------------------------------------------------------------- time spent

struct TimeSpent : support::GameSceneTest {
    void SetUp() override { Start(); }
    std::vector<DesignEvent> Reports() const { return DesignEvents(world, "TimeSpent:"); }
    // Home comes before Gameplay in each report, and the order matters because the vectors are
    // compared element by element.
    static std::vector<DesignEvent> Pair(int home, int gameplay) {
        return {{"TimeSpent:Home", static_cast<double>(home)}, {"TimeSpent:Gameplay", static_cast<double>(gameplay)}};
    }
    // `menu` seconds in the menu, then `play` seconds in a level that waits for its first tap.
    void MenuThenPlay(float menu, float play) {
        world.Run(menu);
        // The tap moves the game from menu to play. The check after it makes sure the following
        // seconds count as gameplay.
        Flow().TapCallback();
        ASSERT_EQ(Flow().GetState(), game::EGamePhase::Gameplay);
        world.Run(play);
    }
};

// Fractions are dropped, not rounded: 42.9 seconds reports 42 and 80.2 reports 80.
TEST_F(TimeSpent, AResumeSendsWholeSecondsOfMenuAndPlayAndStartsBothAgain) {
    MenuThenPlay(42.9f, 80.2f);
    world.SetPaused(true);
    EXPECT_TRUE(Reports().empty()) << "nothing on the way out";
    world.SetPaused(false);
    EXPECT_EQ(Reports(), Pair(42, 80));
    auto* analytics = world.Get<game::TimeSpentAnalytics>();
    EXPECT_EQ(analytics->timeSpentInMenu, 0);
    EXPECT_EQ(analytics->timeSpentInGameplay, 0);

    world.Run(2.5f);
    world.SetPaused(true);
    world.SetPaused(false);
    // Reports accumulate over the test, so the second pair starts at index 2. The game stayed in
    // play after the resume, hence 0 menu seconds and 2 from 2.5.
    const std::vector<DesignEvent> reports = Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(std::vector<DesignEvent>(reports.begin() + 2, reports.end()), Pair(0, 2));
}

TEST_F(TimeSpent, ASessionThatEndsByQuittingIsReported) {
    MenuThenPlay(12.5f, 30.4f);
    world.Quit();
    EXPECT_EQ(Reports(), Pair(12, 30));
}

// The report is sent during the call itself, with no further time run. 20.7 seconds gives 20.
TEST_F(TimeSpent, EachLevelEndReportsTheTimeBeforeIt) {
    MenuThenPlay(5.2f, 20.7f);
    Levels().OnLevelEnded(false);
    EXPECT_EQ(Reports(), Pair(5, 20));
}

// ---------------------------------------------------------------- the debug console's end of day

eng::WorldSettings Saved(const eng::testing::TempDir& dir) {
    eng::WorldSettings settings = eng::testing::TestSettings();
    // Worlds given the same folder share their saved preferences, which is how a second run sees
    // what the first one stored.
    settings.saveDir = dir.path();
    settings.clockStart = eng::DateTime::FromParts(2024, 3, 10, 15, 0);
    return settings;
}

// One launch of the program on the given save folder, with a day manager created ahead of the
// console.
struct ConsoleRun {
    explicit ConsoleRun(const eng::testing::TempDir& dir) : world(Saved(dir)) {
        world.Instantiate([&] {
            world.CreateObject("DayManager")->AddComponent<meta::DayManager>();
            console = world.CreateObject("UAConsole")->AddComponent<game::UAConsole>();
            return 0;
        });
    }
    eng::testing::World world;
    game::UAConsole* console = nullptr;
};

// Each call stores the day before the clock's date, not one day further back, so two calls still
// move the first launch by a single day.
TEST(UAConsoleEndOfDay, TwiceOnTheFirstDayStoresYesterdayBothTimesAndShowsFromTheNextStart) {
    eng::testing::TempDir dir;
    const std::string yesterday = std::to_string(eng::DateTime::FromParts(2024, 3, 9).Ticks());
    {
        ConsoleRun run(dir);
        EXPECT_EQ(run.console->TotalDaysSinceLaunch(), 0);
        for (int i = 0; i < 2; ++i) {
            // Counted afresh for each pass, so the check below sees just the writes that this call
            // caused.
            const size_t flushes = run.world.Trace().OfKind("prefs").size();
            run.console->SimulateEndOfDay();
            EXPECT_EQ(eng::Prefs::GetString(meta::DayManager::FirstLaunchPrefKey), yesterday);
            eng::Prefs::WaitForSaves();  // the record comes once the write is on disk
            // The first is flushed at once; the second stores the same text, so the store has nothing new to write.
            EXPECT_EQ(run.world.Trace().OfKind("prefs").size(), flushes + (i == 0 ? 1 : 0));
            // This run's counter keeps the first launch it read.
            EXPECT_EQ(run.console->TotalDaysSinceLaunch(), 0);
            EXPECT_EQ(run.console->CurrentDay(), 1);
        }
    }
    // The first run's scope has closed, so its world is gone before this one opens the same
    // folder. From 9 to 10 March is 1 day since launch, shown as day 2 because days count from 1.
    ConsoleRun next(dir);
    EXPECT_EQ(next.console->TotalDaysSinceLaunch(), 1);
    EXPECT_EQ(next.console->CurrentWeek(), 1);
    EXPECT_EQ(next.console->CurrentDay(), 2);
    EXPECT_EQ(meta::DayManager::Instance()->TotalDays(), 2);
}

}  // namespace
}  // namespace gametest
