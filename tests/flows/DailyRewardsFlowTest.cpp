/*
 * Plays three runs over one save folder at chosen clock times and checks which daily reward each
 * claims: day one after a won level, day two on the next date, nothing later on that date. PlayDay
 * condenses a run's trace into a DayRun, and the test compares that with the keys left in the
 * prefs store. The runs must keep their order, since each starts from the save the one before it
 * left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "meta/dailyrewards/DailyRewardsManager.h"
#include "meta/dailyrewards/DailyRewardsParams.h"

namespace app {
namespace {

struct DayRun {
    std::vector<eng::Json> claims;  // "DailyReward:AutoClaim" records
    std::vector<int> dailyGems;     // gem changes in the frames of those records
    // Stays at -1 when no menu follows a won level, which the first run's check for more than 0
    // catches.
    double menuTime = -1;           // the first menu entry after a level, unscaled seconds
};

// `quorl-runner play` with the autopilot over `saveDir` for `seconds` of game time from `clock`.
DayRun PlayDay(const std::filesystem::path& saveDir, const std::filesystem::path& trace, const std::string& clock,
               const std::string& seconds) {
    const InProcessRun run = PlayInProcess({"--offline", "--fast", "--autopilot", "--seconds", seconds, "--clock",
                                            clock, "--save-dir", saveDir.string(), "--trace", trace.string()});
    // A failed run is reported but its trace is still read, so the result may be only partly
    // filled.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    DayRun day;
    std::vector<eng::Json> records;
    std::ifstream in(trace, std::ios::binary);
    bool levelPlayed = false;
    for (std::string line; std::getline(in, line);) {
        auto record = eng::ParseJson(line);
        if (!record) continue;
        if (record->value("kind", "") == "phase" && record->value("machine", "") == "GameManager SM") {
            const std::string phase = record->value("phase", "");
            if (phase == "LevelSuccess") levelPlayed = true;
            // The menu the game shows before any level is won does not count, and the test for a
            // negative time keeps the first match when the menu comes back again.
            if (phase == "Menu" && levelPlayed && day.menuTime < 0) day.menuTime = record->value("time", 0.0);
        }
        if (record->value("kind", "") == "analytics" && record->value("event", "") == "DailyReward:AutoClaim")
            day.claims.push_back(*record);
        records.push_back(*record);
    }
    // Claims are matched with wallet records by frame number, in a second pass because the wallet
    // record may stand before or after its claim in the trace. The defaults differ (0 and -1), so
    // two records that both lack a frame never match.
    for (const eng::Json& claim : day.claims)
        for (const eng::Json& r : records)
            if (r.value("kind", "") == "wallet" && r.value("frame", 0) == claim.value("frame", -1) &&
                r.value("operation", "") == "IncreaseCurrency")
                day.dailyGems.push_back(r.value("change", 0));
    return day;
}

TEST(DailyRewardsFlow, TheFirstLevelWonClaimsDayOneTheNextDayDayTwoAndTheSameDayNothing) {
    eng::testing::TempDir dir;
    const auto saveDir = dir.path() / "save";

    const DayRun first = PlayDay(saveDir, dir.path() / "first.jsonl", "2027-03-01T10:00:00", "45");
    ASSERT_GT(first.menuTime, 0) << "level 1 was won and the menu came back";
    ASSERT_EQ(first.claims.size(), 1u);
    EXPECT_NEAR(first.claims[0].value("time", 0.0) - first.menuTime, 1.0, 0.1);
    EXPECT_EQ(first.dailyGems, std::vector<int>{50});
    {
        // The block ends this store's life before the next run opens the same folder.
        eng::PrefsStore store(saveDir / eng::PrefsStore::kFileName);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsParams::ClaimedKey(1, 1)), 1);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsManager::LastDayClaimedKey), 1);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsManager::CanIncrementKey), 1);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsParams::ClaimedKey(1, 2)), 0);
    }

    // No level has to be won this time, so 5 seconds replace the first run's 45 and menuTime is
    // not checked.
    const DayRun second = PlayDay(saveDir, dir.path() / "second.jsonl", "2027-03-02T10:00:00", "5");
    EXPECT_EQ(second.claims.size(), 1u);
    EXPECT_EQ(second.dailyGems, std::vector<int>{75});
    {
        eng::PrefsStore store(saveDir / eng::PrefsStore::kFileName);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsParams::ClaimedKey(1, 2)), 1);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsManager::DayToClaimKey), 2);
        EXPECT_EQ(store.GetInt(meta::DailyRewardsManager::LastDayClaimedKey), 2);
    }

    // Eight hours after the second run's start but still the same date, so the day to claim stays
    // 2 and day 3 stays unclaimed.
    const DayRun third = PlayDay(saveDir, dir.path() / "third.jsonl", "2027-03-02T18:00:00", "5");
    EXPECT_TRUE(third.claims.empty());
    eng::PrefsStore store(saveDir / eng::PrefsStore::kFileName);
    EXPECT_EQ(store.GetInt(meta::DailyRewardsManager::DayToClaimKey), 2);
    EXPECT_EQ(store.GetInt(meta::DailyRewardsParams::ClaimedKey(1, 3)), 0);
}

}  // namespace
}  // namespace app
