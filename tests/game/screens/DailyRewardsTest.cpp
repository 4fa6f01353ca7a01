/*
 * Plays the daily reward calendar in the game scene: which day can be claimed, what it pays, how
 * the calendar steps at a start, and the panel, video offer and unlock screens around it. Save()
 * writes the preferences an earlier session would have left and Start() builds the scene from
 * them, so saved values and remote switches must come before Start(). The tests then run time or
 * press buttons and compare gems, stored claim flags and analytics with values taken after the
 * start. Unless its remote switch is off, the day's reward claims itself about a second after the
 * menu, so tests that claim by hand switch that off first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonDoubleDailyRewards.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/ShopItem.h"
#include "game/flow/SaveGameManager.h"
#include "game/screens/DailyRewardButtons.h"
#include "game/screens/DailyRewardKinds.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/RandomHeroUnlock.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIRandomItemUnlock.h"
#include "game/services/AdManager.h"
#include "meta/dailyrewards/DailyRewardsManager.h"
#include "meta/runtime/DayManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

using meta::DailyRewardsManager;

// The ad that the delivered video events refer to; the started, rewarded and closed events of one
// video carry the same one.
const sdk::AdInfo kRewardedAd("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);

// The game scene with a save prepared as a player who claimed `claimedDay` of `week` `daysAgo` days ago (no claim
// when `claimedDay` is 0), at `levelIndex`.
struct DailyRewards : support::GameSceneTest {
    // Keep daysAgo no greater than firstLaunchDaysAgo, or the stored claim day falls before the
    // day of the first launch. With claimedDay 0 no claim is written and daysAgo has no effect.
    void Save(int levelIndex, int week = 1, int dayToClaim = 1, int claimedDay = 0, int daysAgo = 0,
              int firstLaunchDaysAgo = 0) {
        auto& store = world.Prefs();
        store.SetInt(game::SaveGameManager::kLevelIndexKey, levelIndex);
        store.SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
        store.SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
        // Cut to midnight, so that the distances below are whole days whatever time the test clock
        // starts at.
        const int64_t today = eng::DateTime(world.Time().clockStartTicks).Date().Ticks();
        const int64_t first = today - int64_t{firstLaunchDaysAgo} * eng::DateTime::TicksPerDay;
        // Stored as text because a tick count does not fit the integer preferences.
        store.SetString(meta::DayManager::FirstLaunchPrefKey, std::to_string(first));
        store.SetInt(meta::DailyRewardsManager::WeekKey, week);
        store.SetInt(meta::DailyRewardsManager::DayToClaimKey, dayToClaim);
        if (claimedDay > 0) {
            // Only three weeks have claim flags, so a later week uses the keys of week 3.
            store.SetInt(meta::DailyRewardsParams::ClaimedKey(std::min(week, 3), claimedDay), 1);
            // Days are numbered from the first launch, which is day 1. With a first launch 20 days
            // ago today is day 21, and a claim made yesterday is stored as 20 - 1 + 1 = 20.
            store.SetInt(meta::DailyRewardsManager::LastDayClaimedKey, firstLaunchDaysAgo - daysAgo + 1);
            // A claim leaves this mark behind, and it is what lets a later start move the calendar
            // on.
            store.SetInt(meta::DailyRewardsManager::CanIncrementKey, 1);
        }
    }
    static DailyRewardsManager& Calendar() { return *DailyRewardsManager::Instance(); }
    static DailyRewardsPanel& Panel() { return *UIManager::Instance()->refs.dailyRewardsPanel.Get(); }
    // Called without an argument, ModifyGems serves as a plain read of the balance.
    static int Gems() { return PlayerCurrency::Instance()->ModifyGems(); }
    // Days count from 1 and the buttons from 0. A day outside the list throws from at() instead of
    // reading past the end.
    static DailyRewardButtonBase& Button(int day) { return *Panel().Buttons().at(static_cast<size_t>(day) - 1).Get(); }
    // Usable only for days that pay money: casting any other reward to this reference throws.
    static int Amount(int day) { return dynamic_cast<const DailyRewardMoney&>(*Button(day).RewardData()).amount; }
    // Reads both fields with an empty default, so records of other kinds that lack them are passed
    // over.
    int Events(const std::string& name) {
        int n = 0;
        for (const auto& record : world.Trace().Captured())
            if (record.value("kind", "") == "analytics" && record.value("event", "") == name) ++n;
        return n;
    }
    // The default of -1 tells a missing key from a stored 0, so a check for 0 also proves that the
    // key was written.
    int StoredInt(std::string_view key) { return world.Prefs().GetInt(key, -1); }
};

TEST_F(DailyRewards, AFreshPlayerClaimsNothingBeforeTheFirstLevel) {
    Save(0);
    Start();
    const int gems = Gems();
    // Well past the second after which an automatic claim would have come.
    world.Run(3.0f);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(StoredInt(meta::DailyRewardsParams::ClaimedKey(1, 1)), 0);
    EXPECT_EQ(Events("DailyReward:AutoClaim"), 0);
    EXPECT_EQ(Calendar().CurrentDailyRewardDayToClaim(), 1);
    EXPECT_EQ(Calendar().CurrentDailyRewardsWeek(), 1);
    EXPECT_FALSE(Panel().openPanelButton.Get()->activeSelf());
}

// A start at level index 1 refreshes the buttons twice within a frame (start-up and menu entry): the day is paid once.
TEST_F(DailyRewards, AfterTheFirstLevelTodaysRewardClaimsItselfOnceAboutASecondAfterTheMenu) {
    Save(1);
    Start();
    const int gems = Gems();
    const int amount = Amount(1);
    // Brackets the claim: nothing is paid by 0.9 s, and the amount is there by 1.1 s.
    world.Run(0.9f);
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(Panel().gameObject()->activeSelf()) << "the panel shows itself before the claim";
    world.Run(0.2f);
    EXPECT_EQ(Gems(), gems + amount);
    // Leaves time for a second claim from the other refresh to show up, if the first did not
    // cancel it.
    world.Run(3.0f);
    EXPECT_EQ(Gems(), gems + amount);
    EXPECT_EQ(Events("DailyReward:AutoClaim"), 1);
    EXPECT_EQ(StoredInt(meta::DailyRewardsParams::ClaimedKey(1, 1)), 1);
    EXPECT_EQ(StoredInt(meta::DailyRewardsManager::LastDayClaimedKey), 1);
    EXPECT_EQ(StoredInt(meta::DailyRewardsManager::CanIncrementKey), 1);
    // The claim does not advance the day itself. It leaves the day at 1 with the increment mark
    // set, and a start on a later day makes the step.
    EXPECT_EQ(StoredInt(meta::DailyRewardsManager::DayToClaimKey), 1);
    EXPECT_FALSE(Button(1).IsClaimable());
    EXPECT_TRUE(Panel().openPanelButton.Get()->activeSelf());
}

struct RestartCase {
    const char* name;
    // The state saved before the start, passed to Save in this order.
    int week, dayToClaim, claimedDay, daysAgo;
    int expectWeek, expectDay;
    // Set for the rows that finish day 7, where the claim flags of all three weeks are reset.
    bool flagsCleared;
};

// However long the player was away, a claim is followed by one step, so seven days later day 3
// becomes day 4 and not day 10. Without a claim the day stays. After day 7 of week 3 the week
// number still rises to 4.
const RestartCase kRestarts[] = {
    {"SameDay", 1, 3, 3, 0, 1, 3, false},
    {"NextDay", 1, 3, 3, 1, 1, 4, false},
    {"AWeekLaterIsOneStep", 1, 3, 3, 7, 1, 4, false},
    {"NoClaimNoStep", 1, 3, 0, 5, 1, 3, false},
    {"DaySevenToWeekTwo", 1, 7, 7, 1, 2, 1, true},
    {"PastTheLastWeek", 3, 7, 7, 1, 4, 1, true},
};

class DailyRewardsRestart : public DailyRewards, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(DailyRewardsRestart, TheCalendarMovesOnOneDayPerStartAfterAClaimOfAnEarlierDay) {
    const RestartCase& c = GetParam();
    Remote().Booleans.AddOrSet("DAILY_REWARDS_AUTOCLAIM", false);
    // A first launch 20 days ago leaves room for the longest absence in the table: 20 - 7 + 1 = 14
    // is still a valid day number.
    Save(5, c.week, c.dayToClaim, c.claimedDay, c.daysAgo, 20);
    Start();
    EXPECT_EQ(Calendar().CurrentDailyRewardsWeek(), c.expectWeek);
    EXPECT_EQ(Calendar().CurrentDailyRewardDayToClaim(), c.expectDay);
    // The step must be saved as well as held in memory, or the next start would repeat it.
    EXPECT_EQ(StoredInt(meta::DailyRewardsManager::WeekKey), c.expectWeek);
    EXPECT_EQ(StoredInt(meta::DailyRewardsManager::DayToClaimKey), c.expectDay);
    // A step within the week keeps the earlier day's flag, so that day still counts as claimed.
    if (c.claimedDay > 0 && !c.flagsCleared) {
        EXPECT_EQ(StoredInt(meta::DailyRewardsParams::ClaimedKey(c.week, c.claimedDay)), 1);
    }
    if (c.flagsCleared) {
        for (int w = 1; w <= 3; ++w)
            for (int d = 1; d <= 7; ++d) EXPECT_EQ(StoredInt(meta::DailyRewardsParams::ClaimedKey(w, d)), 0);
    }
    // Without auto-claim only the day to claim can be tapped, and only while not claimed.
    const bool todayClaimed = c.expectDay == c.claimedDay && !c.flagsCleared;
    // Only the SameDay row has today already claimed, so there no button can be tapped. In the
    // other rows exactly one can.
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Button(d).button.Get()->interactable, d == c.expectDay && !todayClaimed);
        // The week number may pass 3, but the buttons stay on week 3, whose rewards and claim
        // flags they go on using.
        EXPECT_EQ(Button(d).Week(), std::min(c.expectWeek, 3));
    }
    EXPECT_EQ(Panel().notClaimedRewards.Value(), todayClaimed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DailyRewardsRestart, ::testing::ValuesIn(kRestarts),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DailyRewards, PastTheLastWeekTheLastWeeksRewardsRepeat) {
    Save(5, 4, 2);
    Start();
    const auto& weeks = Calendar().Rewards()->weeks;
    ASSERT_EQ(weeks.size(), 3u);
    // Compares addresses, so the calendar must use the last week itself. Day 2 is entry 1 of its
    // rewards.
    EXPECT_EQ(Calendar().CurrentRewards(), &weeks.back());
    EXPECT_EQ(Button(2).RewardData(), weeks.back().rewards[1].get());
}

// The parameter is the remote index followed by the number of the calendar it should pick.
class DailyRewardsIndex : public DailyRewards, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DailyRewardsIndex, TheRemoteIndexPicksTheCalendarAndAnyOtherIndexTheFirst) {
    const auto [index, calendarNumber] = GetParam();
    Remote().Ints.AddOrSet("DAILY_REWARDS_INDEX", index);
    Save(3);
    Start();
    DailyRewardsManager& calendar = Calendar();
    const meta::DailyRewardsParams* expected = calendarNumber == 1   ? &calendar.rewards1
                                               : calendarNumber == 2 ? &calendar.rewards2
                                                                     : &calendar.rewards3;
    // Also an address comparison: the manager has to point at one of its own three calendars.
    EXPECT_EQ(calendar.Rewards(), expected);
    ASSERT_FALSE(expected->weeks.empty());
    EXPECT_EQ(Button(1).RewardData(), expected->weeks[0].rewards[0].get());
}

// 0 and 5 lie on either side of the valid range 1 to 3 and both fall back to the first calendar.
INSTANTIATE_TEST_SUITE_P(Table, DailyRewardsIndex,
                         ::testing::Values(std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3},
                                           std::pair{5, 1}));

TEST_F(DailyRewards, DaysAheadOfTheDayToClaimShowGreyedAndCannotBeTapped) {
    Remote().Booleans.AddOrSet("DAILY_REWARDS_AUTOCLAIM", false);
    // Week 1 with day 2 to claim and no claim on record, so days 3 to 7 lie ahead.
    Save(3, 1, 2);
    Start();
    for (int d = 3; d <= 7; ++d) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(Button(d).button.Get()->interactable);
        EXPECT_EQ(Button(d).background.Get()->color, Button(d).notClaimableColor);
    }
    EXPECT_EQ(Button(2).background.Get()->color, Button(2).notClaimedColor);
    EXPECT_TRUE(Button(2).button.Get()->interactable);
    const int gems = Gems();
    // A button that is not interactable refuses the click and reports false; the gem check below
    // would also catch a payment from day 3.
    EXPECT_FALSE(Button(3).button.Get()->Click());
    Panel().gameObject()->SetActive(true);
    EXPECT_TRUE(Button(2).button.Get()->Click());
    // A tapped claim pays within the click, with no time run in between.
    EXPECT_EQ(Gems(), gems + Amount(2));
    EXPECT_EQ(Events("DailyReward:Claim"), 1);
    EXPECT_EQ(Button(2).background.Get()->color, Button(2).claimedColor);
    EXPECT_EQ(Panel().notClaimedRewards.Value(), 0);
}

TEST_F(DailyRewards, ADayAlreadyClaimedIsNeverPaidAgain) {
    Remote().Booleans.AddOrSet("DAILY_REWARDS_AUTOCLAIM", false);
    Save(3, 1, 2);
    Start();
    const int gems = Gems();
    // Calls the claim directly, past the button's interactable state, so the guard has to be the
    // claim flag itself. Only the first of the three calls pays, whatever its argument.
    Button(2).GetRewards(false);
    Button(2).GetRewards(false);
    Button(2).GetRewards(true);
    EXPECT_EQ(Gems(), gems + Amount(2));
    EXPECT_EQ(Events("DailyReward:Claim"), 1);
}

class DailyRewardsDoubled : public DailyRewards, public ::testing::WithParamInterface<bool> {};

TEST_P(DailyRewardsDoubled, TheOfferPaysTwiceForAWatchedVideoAndOnceWithoutIt) {
    const bool watched = GetParam();
    Remote().Booleans.AddOrSet("DAILY_REWARDS_RV_PROPOSAL", true);
    Save(1);
    Start();
    auto bridge = support::FakeAds(*AdManager::Instance());
    bridge->rewarded = true;
    const int gems = Gems();
    int raised = 0;
    // Counts the claims raised, to show that a doubled reward is paid as two claims and not as one
    // of twice the amount.
    Calendar().Rewards()->RewardClaimed.Add([&](const meta::DailyRewardData*, int, int) { ++raised; });
    world.Run(1.2f);
    eng::GameObject* offer = Panel().doubleRewardsRvProposalPopUp.Get();
    ASSERT_TRUE(offer->activeInHierarchy()) << "the auto-claim opens the offer";
    // While the offer is open the reward is held back; the player's answer decides how much is
    // paid.
    EXPECT_EQ(Gems(), gems);
    if (watched) {
        offer->transform()->Find("DoubleRewardsButton")->gameObject()->GetComponent<eng::ui::Button>()->Click();
        // Delivered in the order of a watched video: started, rewarded, closed. The payment is
        // checked after the close, once the video is fully over.
        sdk::QuorlBridge::DeliverRewardedVideoAdStarted(kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("DoubleDailyRewards", "Gems", 1),
                                                         kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd);
    } else {
        offer->transform()->Find("NoThanksButton")->gameObject()->GetComponent<eng::ui::Button>()->Click();
    }
    EXPECT_EQ(Gems(), gems + (watched ? 2 : 1) * Amount(1));
    EXPECT_EQ(raised, watched ? 2 : 1);
    EXPECT_EQ(StoredInt(meta::DailyRewardsParams::ClaimedKey(1, 1)), 1);
    EXPECT_FALSE(offer->activeSelf());
    // A later video answer claims nothing more.
    const int after = Gems();
    // The answer above used up the offered reward, so a further doubled claim finds nothing to
    // pay.
    Panel().GetRewards(true);
    EXPECT_EQ(Gems(), after);
}

INSTANTIATE_TEST_SUITE_P(Table, DailyRewardsDoubled, ::testing::Bool());

TEST_F(DailyRewards, ADoubledClaimWithoutAnOfferOpenIsLoggedAndPaysNothing) {
    Save(3, 1, 2);
    Start();
    const int gems = Gems();
    // No time has run since the start, so the automatic claim has not yet opened an offer and
    // there is no reward to double.
    Panel().GetRewards(true);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Daily rewards: no reward offered, nothing to claim."), 1);
}

TEST_F(DailyRewards, TheOpenButtonShowsFromTheSecondLevelWithItsBadgeWhileARewardWaits) {
    Remote().Booleans.AddOrSet("DAILY_REWARDS_AUTOCLAIM", false);
    // Level index 2 with day 1 still unclaimed, which gives both a visible button and a lit badge.
    Save(2, 1, 1);
    Start();
    eng::GameObject* open = Panel().openPanelButton.Get();
    ASSERT_TRUE(open->activeSelf());
    auto* button = open->GetComponent<OpenDailyRewardsButton>();
    EXPECT_TRUE(button->notification.Get()->activeSelf());
    EXPECT_TRUE(button->button.Get()->Click());
    EXPECT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_FALSE(button->button.Get()->interactable) << "opened";
    Button(1).button.Get()->Click();
    // The badge must go out with the claim itself, while the panel is still open.
    EXPECT_FALSE(button->notification.Get()->activeSelf());
    // The panel is switched off directly, not through a close button, so the open button has to
    // react to the panel going inactive.
    Panel().gameObject()->SetActive(false);
    EXPECT_TRUE(button->button.Get()->interactable);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DailyRewards, SwitchedOffTheOpenButtonStaysHiddenButTheBuiltPanelStillClaimsToday) {
    Remote().Booleans.AddOrSet("DAILY_REWARDS_ENABLED", false);
    // At this level index the open button would otherwise show, so its absence below comes from
    // the switch.
    Save(4);
    Start();
    const int gems = Gems();
    const int amount = Amount(1);
    // Long enough for the automatic claim, which comes about a second after the menu.
    world.Run(1.2f);
    EXPECT_FALSE(Panel().openPanelButton.Get()->activeSelf());
    EXPECT_TRUE(Panel().gameObject()->activeSelf()) << "the panel shows by itself";
    EXPECT_EQ(Gems(), gems + amount);
    EXPECT_EQ(StoredInt(meta::DailyRewardsParams::ClaimedKey(1, 1)), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The last day's hero and item: the hero's screen first, then the item granted through the menu and shown on the
// new-item screen; the panel's canvas stays off until both are closed.
TEST_F(DailyRewards, TheLastDayGrantsItsHeroThenItsItemEachShownUntilClosed) {
    Remote().Booleans.AddOrSet("DAILY_REWARDS_AUTOCLAIM", false);
    Save(3, 1, 7);
    Start();
    UIManager* ui = UIManager::Instance();
    ItemShop* shop = ui->CurrentItemShop();
    eng::GameObject* canvas = Panel().dailyRewardsCanvas.Get();
    eng::GameObject* heroScreen = ui->refs.newHeroScreen.Get();
    eng::GameObject* itemScreen = ui->refs.newItemScreen.Get();
    const size_t items = shop->unlockedItems.size();
    // Claimed without a click; the unlock screens follow over the next frames, so time has to run
    // before they are checked.
    Button(7).GetRewards(false);
    world.Run(0.5f);
    EXPECT_TRUE(heroScreen->activeSelf());
    EXPECT_FALSE(itemScreen->activeSelf()) << "heroes come first";
    EXPECT_FALSE(canvas->activeSelf());
    // The item is not yet granted while the hero's screen is up, so closing that screen is what
    // moves the sequence on.
    EXPECT_EQ(shop->unlockedItems.size(), items);
    heroScreen->GetComponent<RandomHeroUnlock>()->CloseOnClick();
    world.Run(0.5f);
    // Exactly one more: the item is granted once, and the screen and the shop must agree on which
    // one it is.
    ASSERT_EQ(shop->unlockedItems.size(), items + 1);
    ASSERT_TRUE(itemScreen->activeSelf());
    const auto* screen = itemScreen->GetComponent<UIRandomItemUnlock>();
    ASSERT_NE(screen->RandomItem(), nullptr);
    EXPECT_EQ(screen->RandomItem()->id, shop->unlockedItems.back().id) << "the screen shows the item granted";
    EXPECT_TRUE(screen->screen.Get()->enabled());
    EXPECT_FALSE(canvas->activeSelf());
    // The panel counts as granting until the last screen closes, which keeps its canvas off
    // between the two screens as well.
    EXPECT_TRUE(Panel().IsGranting());
    world.Run(2.0f);
    EXPECT_TRUE(itemScreen->activeSelf()) << "the screen waits for the player";
    itemScreen->GetComponent<UIRandomItemUnlock>()->CloseOnClick();
    // The panel notices the closed screen when time runs, so its canvas returns a moment after the
    // click.
    world.Run(0.1f);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(Panel().IsGranting());
}

}  // namespace
}  // namespace game
