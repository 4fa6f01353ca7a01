/*
 * Checks the shop's daily panel: free gems once a day, three gem squares paid for by video, and a
 * loot box whose reward tier moves on from day to day. The tests move the wall clock to change the
 * day, then let frames run or call the panel's update methods, and read the result from the
 * widgets, the wallet and the saved day numbers. A video counts as watched once its result is
 * reported to the ad manager, so pressing a button alone pays nothing for those rewards.
 */
#include "game/economy/DailyRotationsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/ItemShop.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIRandomItemUnlock.h"
#include "game/services/AdManager.h"
#include "meta/runtime/DayManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::DailyRotationsManager;

constexpr double kDay = 24 * 3600.0;

struct DailyRotationsTest : support::GameSceneTest {
    void SetUp() override {
        Start();
        game::UIManager* ui = game::UIManager::Instance();
        rotations = ui->CurrentItemShop()->gameObject()->GetComponentInChildren<DailyRotationsManager>(true);
        ASSERT_NE(rotations, nullptr);
        support::FakeAds(*game::AdManager::Instance())->rewarded = true;
    }
    void OpenShop() {
        game::UIManager::Instance()->ToggleItemShop(true);
        // Time runs on after the toggle, so that the checks see the panel after it has had frames
        // to set itself up.
        world.Run(0.2f);
    }
    void CloseShop() {
        game::UIManager::Instance()->ToggleItemShop(false);
        world.Run(0.1f);
    }
    int Gems() const { return game::PlayerCurrency::Instance()->ModifyGems(); }
    int Today() const { return meta::DayManager::Instance()->TotalDays(); }
    // Presses a video button and lets its video pay out.
    void Watch(eng::ui::Button* button) {
        // Asserting the click also proves that the button was pressable, which matters where a
        // test watches several videos in a row.
        ASSERT_TRUE(button->Click());
        game::AdManager::Instance()->ReportRewardedVideoResult(true);
    }
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& r : world.Trace().OfKind("analytics")) events.push_back(r["event"]);
        return events;
    }

    DailyRotationsManager* rotations = nullptr;
};

TEST_F(DailyRotationsTest, FreeGemsOnceADayWithTheCountdownToMidnight) {
    // 22:15:30 local time.
    world.AdvanceWallClock(10 * 3600 + 15 * 60 + 30);
    OpenShop();
    EXPECT_TRUE(rotations->menuNotificationIcon->activeSelf());
    EXPECT_EQ(rotations->timerText->text(), "FREE");
    const int gems = Gems();
    const int day = Today();

    ASSERT_TRUE(rotations->freeGemsButton->Click());
    EXPECT_EQ(Gems(), gems + 100);
    // What is saved is the number of the day, not a time, so the next gems depend on the date
    // changing and not on 24 hours passing.
    EXPECT_EQ(world.Prefs().GetInt(game::DailyRotationsManager::kFreeGemsLastDayTaken), day);
    EXPECT_FALSE(rotations->freeGemsButton->interactable);
    EXPECT_FALSE(rotations->menuNotificationIcon->activeSelf());
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "MainMenu:Shop:DailyRotation:FreeGems"), 1);
    // The label changes from "FREE" to the countdown on a later frame, so one is run before it is
    // read.
    world.Run(1.0f / 60);
    // From 22:15:30 to midnight is 01:44:30. Opening the shop ran 0.2 seconds and one more frame
    // followed, so a little under that is left, and it is cut down to whole seconds.
    EXPECT_EQ(rotations->timerText->text(), "01:44:29");
    // A second press the same day pays nothing.
    EXPECT_FALSE(rotations->freeGemsButton->Click());
    // Calls the method directly, past the disabled button, to show that the method itself refuses
    // a second take on the same day.
    rotations->GetFreeGems();
    EXPECT_EQ(Gems(), gems + 100);

    // Past midnight with the shop open, the next day's gems are offered.
    world.AdvanceWallClock(2 * 3600);
    // Two hours take the clock from about 22:15 to 00:15 on the next day. The shop is not
    // reopened, so the running panel has to notice the change itself.
    world.Run(1.0f);
    EXPECT_EQ(rotations->timerText->text(), "FREE");
    ASSERT_TRUE(rotations->freeGemsButton->Click());
    EXPECT_EQ(Gems(), gems + 200);
    EXPECT_EQ(world.Prefs().GetInt(game::DailyRotationsManager::kFreeGemsLastDayTaken), day + 1);
}

TEST_F(DailyRotationsTest, ThreeGemSquaresADayByVideoThenTheNextDayAgain) {
    OpenShop();
    const int gems = Gems();
    // The squares pay 100, 250 and 500 in that order, 850 together.
    for (int i = 0; i < 3; ++i) Watch(rotations->rvGemsButton.Get());
    EXPECT_EQ(Gems(), gems + 100 + 250 + 500);
    // The first digit of the placement's ending follows the squares already taken: 0, 1, then 2.
    EXPECT_EQ(AdRequests(),
              (std::vector<std::string>{"DailyRotationGems_01", "DailyRotationGems_11", "DailyRotationGems_21"}));
    EXPECT_EQ(world.Prefs().GetInt(game::DailyRotationsManager::kRVSquaresTaken), 3);
    EXPECT_FALSE(rotations->rvGemsButton->interactable);
    EXPECT_TRUE(rotations->rvAvailableTomorrowGo->activeSelf());
    for (const auto& square : rotations->squares) EXPECT_TRUE(square->activeSelf());
    // The fourth is not offered, and a video that does not pay changes nothing.
    EXPECT_FALSE(rotations->rvGemsButton->Click());
    // With three squares taken the direct call is refused too, so the limit does not rest on the
    // button alone.
    rotations->GetGemsFromRVSquare();
    EXPECT_EQ(Gems(), gems + 850);

    world.AdvanceWallClock(kDay);
    // On a new day this update sets the taken squares back to 0 and saves the day, after which the
    // first square can be pressed again.
    rotations->UpdateDailyRotations();
    EXPECT_EQ(rotations->CurrentSquareTaken(), 0);
    EXPECT_EQ(world.Prefs().GetInt(game::DailyRotationsManager::kLastDayRVSquareTaken), Today());
    ASSERT_TRUE(rotations->rvGemsButton->Click());
    // A video reported as not rewarded leaves both the square and the balance as they were, so the
    // player can still take that square.
    game::AdManager::Instance()->ReportRewardedVideoResult(false);
    EXPECT_EQ(rotations->CurrentSquareTaken(), 0);
    EXPECT_EQ(Gems(), gems + 850);
}

TEST_F(DailyRotationsTest, TheLootBoxTierMovesOnOncePerDayThePanelStarts) {
    OpenShop();
    // The first entries are the tier and text before a day has passed; the loop adds one pair for
    // each new day.
    std::vector<int> tiers{rotations->CurrentLootBox()};
    std::vector<std::string> texts{rotations->rewardsTMP->text()};
    for (int day = 0; day < 3; ++day) {
        world.AdvanceWallClock(kDay);
        rotations->SetupLootBox();
        // A second start the same day leaves the tier.
        rotations->SetupLootBox();
        tiers.push_back(rotations->CurrentLootBox());
        texts.push_back(rotations->rewardsTMP->text());
    }
    // There are three tiers and they wrap around, so the third new day is back at tier 0.
    EXPECT_EQ(tiers, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(texts, (std::vector<std::string>{"100 Gems - 10% Item", "250 Gems - 25% Item", "500 Gems - 50% Item",
                                               "100 Gems - 10% Item"}));
    // Days without a start still move it on by one only.
    world.AdvanceWallClock(3 * kDay);
    // Three days pass with no start between them. Moving on once per day would wrap from 0 round
    // to 0 again, so a tier of 1 proves a single step.
    rotations->SetupLootBox();
    EXPECT_EQ(rotations->CurrentLootBox(), 1);
    EXPECT_EQ(world.Prefs().GetInt(game::DailyRotationsManager::kLastDayLootbox), Today());
}

TEST_F(DailyRotationsTest, TheLootBoxIsTakenWhenItPaysAndClosingTheShopBringsTheMenuBack) {
    eng::GameObject* bar = world.CreateObject("BottomBarMenu");
    // The panel gets a bar made by the test, so that hiding it and bringing it back can be
    // observed.
    rotations->bottomBarMenu = bar;
    OpenShop();
    const int gems = Gems();
    Watch(rotations->lootBoxButton.Get());
    EXPECT_EQ(AdRequests(), (std::vector<std::string>{"DailyRotationLootBox_01"}));
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(world.Prefs().GetInt(game::DailyRotationsManager::kLootBoxLastDayTaken), Today());
    // While the box is opening, the bottom bar is hidden and the list cannot be scrolled.
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(rotations->scrollRect->vertical);
    world.Run(1.0f);

    // Closed in the middle of the opening: the bar and the scrolling come back, and the box stays taken.
    CloseShop();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(rotations->scrollRect->vertical);
    OpenShop();
    EXPECT_FALSE(rotations->lootBoxButton->interactable);
    EXPECT_TRUE(rotations->availableTomorrowLootbox->activeSelf());
    // The reward method refuses when called directly as well, so reopening the shop cannot pay for
    // the same box twice.
    rotations->GetLootboxReward();
    EXPECT_EQ(Gems(), gems + 100);
}

TEST_F(DailyRotationsTest, AnOpeningPlayedToItsEndRestoresTheMenuAndMayGrantAnItem) {
    eng::GameObject* bar = world.CreateObject("BottomBarMenu");
    rotations->bottomBarMenu = bar;
    // A sure item.
    rotations->itemChances = {100.0f, 100.0f, 100.0f};
    OpenShop();
    game::ItemShop* shop = game::UIManager::Instance()->CurrentItemShop();
    Watch(rotations->lootBoxButton.Get());
    // Long enough for the opening to reach its item. The panel still counts as opening while the
    // new item screen is up.
    world.Run(4.5f);
    ASSERT_EQ(shop->unlockedItems.size(), 1u);
    eng::GameObject* screen = game::UIManager::Instance()->refs.newItemScreen.Get();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(rotations->IsOpeningLootBox());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace,
                              "Unlocked random item " + std::string(game::ItemIDName(shop->unlockedItems[0].id))),
              1);

    // Closing the item screen is what ends the opening; only after it do the bar and the scrolling
    // return.
    screen->GetComponent<game::UIRandomItemUnlock>()->CloseOnClick();
    world.Run(0.5f);
    EXPECT_FALSE(rotations->IsOpeningLootBox());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(rotations->scrollRect->vertical);
}

}  // namespace
}  // namespace gametest
