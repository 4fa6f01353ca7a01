/*
 * Checks how days and weeks are counted from the first launch: across midnight, with a clock set
 * back, with an unreadable stored date and with simulated days. It also checks the text form of a
 * duration. The fixture sets the clock and creates the DayManager only when asked, so a test can
 * store a first launch beforehand. That launch is saved as a tick count in text, and the day
 * numbers follow from its distance to today.
 */
#include "meta/runtime/DayManager.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "meta/runtime/TimeUtilities.h"

namespace {

using meta::DayManager;

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

eng::WorldSettings StartingAt(eng::DateTime start) {
    eng::WorldSettings settings = eng::testing::TestSettings();
    settings.clockStart = start;
    return settings;
}

// Used both as a fixture and as a plain object: gtest leaves TestBody pure virtual, so the empty
// override is what lets a test declare one directly.
struct DayManagerDays : ::testing::Test {
    DayManagerDays() : world(StartingAt(eng::DateTime::FromParts(2024, 3, 10, 23, 59))) {}
    void TestBody() override {}

    meta::DayManager* Create() {
        meta::DayManager* made = nullptr;
        world.Instantiate([&] {
            made = world.CreateObject("DayManager")->AddComponent<meta::DayManager>();
            return 0;
        });
        return made;
    }

    eng::testing::World world;
};

TEST_F(DayManagerDays, TheFirstLaunchStoresItsMidnightOnceAndDaysChangeAtLocalMidnight) {
    meta::DayManager* days = Create();
    // Midnight of 10 March 2024 in ticks of 100 ns, not the 23:59 at which the run starts.
    EXPECT_EQ(eng::Prefs::GetString(meta::DayManager::FirstLaunchPrefKey), "638456256000000000");
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Days since first launch: 0, current week: 1, current day: 1"), 1);
    EXPECT_EQ(days->TotalDays(), 1);

    // Two minutes on it is the next day, not 24 hours after the launch.
    world.AdvanceWallClock(120);
    EXPECT_EQ(days->TotalDays(), 2);
    EXPECT_EQ(days->CurrentDay(), 2);

    // Day 8 is the first day of the second week.
    world.AdvanceWallClock(6 * kDay);
    EXPECT_EQ(days->ElapsedDaysSinceFirstLaunch(), 7);
    EXPECT_EQ(days->TotalDays(), 8);
    EXPECT_EQ(days->CurrentWeek(), 2);
    EXPECT_EQ(days->CurrentDay(), 1);

    // The stored first launch is never rewritten.
    days->CheckFirstLaunch();
    EXPECT_EQ(eng::Prefs::GetString(meta::DayManager::FirstLaunchPrefKey), "638456256000000000");
}

struct ClockSetBack {
    int daysBack;
    int totalDays, week, day;
};

TEST(DayManagerClock, SetBeforeTheFirstLaunchCountsBackwards) {
    const int64_t today = eng::DateTime::FromParts(2024, 3, 10).Ticks();
    // The expected numbers match integer division that truncates toward zero: 3 days back gives
    // week -3 / 7 + 1 = 1 and day -3 % 7 + 1 = -2, while 8 days back gives -8 / 7 + 1 = 0 and -8 %
    // 7 + 1 = 0.
    for (const ClockSetBack c : {ClockSetBack{3, -2, 1, -2}, ClockSetBack{8, -7, 0, 0}}) {
        SCOPED_TRACE(c.daysBack);
        // Each case has its own world, which must exist before the value is stored and the manager
        // created.
        DayManagerDays run;
        eng::Prefs::SetString(meta::DayManager::FirstLaunchPrefKey,
                              std::to_string(today + c.daysBack * eng::DateTime::TicksPerDay));
        const meta::DayManager* days = run.Create();
        EXPECT_EQ(days->ElapsedDaysSinceFirstLaunch(), -c.daysBack);
        EXPECT_EQ(days->TotalDays(), c.totalDays);
        EXPECT_EQ(days->CurrentWeek(), c.week);
        EXPECT_EQ(days->CurrentDay(), c.day);
    }
}

TEST_F(DayManagerDays, AStoredValueThatIsNoDateIsLoggedKeptAndTodayCounts) {
    eng::Prefs::SetString(meta::DayManager::FirstLaunchPrefKey, "yesterday");
    meta::DayManager* days = Create();
    EXPECT_EQ(days->TotalDays(), 1);
    EXPECT_EQ(eng::Prefs::GetString(meta::DayManager::FirstLaunchPrefKey), "yesterday");
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Error,
                        "Saved first launch \"DayManager_FirstLaunch_Time\" holds \"yesterday\", which is no date; "
                        "today counts as the first day in this run."),
        1);
}

struct HmsCase {
    int64_t seconds;
    const char* text;
};

TEST(TimeUtilitiesHms, ShowsTheNonBlankPartsAndDropsWholeDays) {
    // Zero parts at either end are dropped, but one in the middle stays, as in 3605 s, which reads
    // 1h 0min 5s. 27 hours lose a whole day and show 3h, and 0 still shows 0s.
    const HmsCase cases[] = {
        {0, "0s"},           {61, "1min 1s"}, {3600, "1h"}, {3605, "1h 0min 5s"}, {300, "5min"},
        {1799, "29min 59s"}, {600, "10min"},  {7200, "2h"}, {27 * 3600, "3h"},    {3660, "1h 1min"},
    };
    for (const HmsCase& c : cases)
        EXPECT_EQ(meta::TimeUtilities::ToHmsString(std::chrono::seconds(c.seconds), " ", "h", "min", "s"), c.text)
            << c.seconds << " s";
}

TEST_F(DayManagerDays, ASimulatedEndOfDayMovesEveryDayNumberOnAtOnceAndIsFlushed) {
    meta::DayManager* days = Create();
    const int64_t today = eng::DateTime::FromParts(2024, 3, 10).Ticks();
    for (int simulated = 1; simulated <= 7; ++simulated) {
        SCOPED_TRACE(simulated);
        // Counted anew before each call, because one simulated day must add one save record.
        const size_t flushes = world.Trace().OfKind("prefs").size();
        days->SimulateEndOfDay();
        // The stored first launch moves back a day while the clock stays on the same date, so the
        // same manager counts one day more.
        EXPECT_EQ(eng::Prefs::GetString(meta::DayManager::FirstLaunchPrefKey),
                  std::to_string(today - simulated * eng::DateTime::TicksPerDay));
        EXPECT_EQ(world.Trace().OfKind("prefs").size(), flushes + 1);
        EXPECT_EQ(days->ElapsedDaysSinceFirstLaunch(), simulated);
        EXPECT_EQ(days->TotalDays(), simulated + 1);
    }
    // Seven simulated days end the first week.
    EXPECT_EQ(days->CurrentWeek(), 2);
    EXPECT_EQ(days->CurrentDay(), 1);
}

}  // namespace
