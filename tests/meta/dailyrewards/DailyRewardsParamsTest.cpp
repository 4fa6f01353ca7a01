/*
 * Checks a daily rewards calendar of two weeks with two days each, from its saved claim flags to
 * its claim event. Flags are put into the store first, because Init reads them and writes them
 * back; claims, positions outside the calendar and a reset then follow on the same object. Weeks
 * and days count from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "meta/dailyrewards/DailyRewardsParams.h"

namespace {

struct Reward : meta::DailyRewardData {
    void OnClaimed() const override {}
    meta::IDailyRewardButton* CreatePanelButton(int, int, eng::Transform*) const override { return nullptr; }
};

meta::DailyRewardsParams TwoWeeksOfTwo() {
    std::vector<meta::DailyRewardsSet> weeks(2);
    // Each day gets its own Reward object, so comparing pointers later tells one day from another.
    for (auto& week : weeks)
        for (int d = 0; d < 2; ++d) week.rewards.push_back(std::make_shared<Reward>());
    return meta::DailyRewardsParams(std::move(weeks));
}

TEST(DailyRewardsParams, OnlyAStoredOneReadsAsClaimedAndEveryChangeIsWrittenAtOnce) {
    eng::testing::World world;
    eng::Prefs::SetInt(meta::DailyRewardsParams::ClaimedKey(1, 1), 1);
    eng::Prefs::SetInt(meta::DailyRewardsParams::ClaimedKey(1, 2), 2);
    // A string where an int is expected also reads as not claimed.
    eng::Prefs::SetString(meta::DailyRewardsParams::ClaimedKey(2, 1), "yes");
    meta::DailyRewardsParams calendar = TwoWeeksOfTwo();
    calendar.Init();
    calendar.Init();  // once only
    EXPECT_TRUE(calendar.IsRewardClaimed(1, 1));
    EXPECT_FALSE(calendar.IsRewardClaimed(1, 2));
    EXPECT_FALSE(calendar.IsRewardClaimed(2, 1));
    // Binding writes each flag back as 1 or 0.
    EXPECT_EQ(eng::Prefs::GetInt(meta::DailyRewardsParams::ClaimedKey(1, 2), -1), 0);
    // Nothing was stored for this day, so a 0 instead of the fallback -1 shows that Init wrote it.
    EXPECT_EQ(eng::Prefs::GetInt(meta::DailyRewardsParams::ClaimedKey(2, 2), -1), 0);

    std::vector<std::pair<int, int>> raised;
    calendar.RewardClaimed.Add([&](const meta::DailyRewardData* reward, int w, int d) {
        EXPECT_EQ(reward, calendar.GetReward(w, d));
        raised.emplace_back(w, d);
    });
    calendar.ClaimReward(2, 2);
    EXPECT_EQ(eng::Prefs::GetInt(meta::DailyRewardsParams::ClaimedKey(2, 2)), 1);
    EXPECT_TRUE(calendar.IsRewardClaimed(2, 2));
    // Outside the calendar: no reward, no flag, no event.
    for (const auto& [w, d] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{1, 3}, std::pair{1, 0}}) {
        EXPECT_EQ(calendar.GetReward(w, d), nullptr);
        EXPECT_FALSE(calendar.IsRewardClaimed(w, d));
        calendar.ClaimReward(w, d);
    }
    // Only the claim of (2, 2) raised the event; the four positions outside the calendar added
    // nothing.
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_FALSE(eng::Prefs::HasKey(meta::DailyRewardsParams::ClaimedKey(3, 1)));

    calendar.ResetRewards();
    for (int w = 1; w <= 2; ++w)
        for (int d = 1; d <= 2; ++d) {
            EXPECT_FALSE(calendar.IsRewardClaimed(w, d));
            EXPECT_EQ(eng::Prefs::GetInt(meta::DailyRewardsParams::ClaimedKey(w, d), -1), 0);
        }
}

}  // namespace
