/*
 * Checks the frame clock, the wall clock and the DateTime type. The fixture starts its world a
 * minute before midnight with a physics step of 0.125 s, and probes record the delta times they
 * see in each kind of update. Scaled time drives physics and game time, whereas unscaled time and
 * the wall clock run on whatever the time scale is. The DateTime tests need no world and compare
 * tables of ticks and ISO texts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

class ClockTest : public ProbeTest {
protected:
    ClockTest() : ProbeTest(Settings()) {}
    // Static, because it runs before the base class, and so the fixture, is built.
    static eng::WorldSettings Settings() {
        eng::WorldSettings s = eng::testing::TestSettings();
        // Like the 0.25 s frames below, 0.125 is exact in binary, so whole steps divide without a
        // remainder and deltas can be compared for equality.
        s.fixedDeltaTime = 0.125f;
        s.clockStart = eng::DateTime::FromParts(2026, 6, 15, 23, 59, 0);
        return s;
    }
};

TEST_F(ClockTest, PhysicsStepsFollowScaledTimeAndSeeTheFixedStepAsDeltaTime) {
    Probe* p = MakeProbe("p");
    std::vector<float> fixedDeltas, frameDeltas;
    p->onFixedUpdate = [&](Probe&) {
        fixedDeltas.push_back(eng::Time::DeltaTime());
        EXPECT_TRUE(eng::Time::InFixedStep());
    };
    p->onUpdate = [&](Probe&) { frameDeltas.push_back(eng::Time::DeltaTime()); };
    struct Case {
        float timeScale;
        int steps;  // physics steps in a frame of 0.25 s
    };
    // At 4x a frame holds 1 s of game time, but one frame simulates at most 1/3 s.
    for (const Case c : {Case{1, 2}, Case{0.5f, 1}, Case{0, 0}, Case{4, 2}}) {
        SCOPED_TRACE(c.timeScale);
        fixedDeltas.clear();
        frameDeltas.clear();
        world.Time().SetTimeScale(c.timeScale);
        world.StepFrame(0.25f);
        EXPECT_EQ(fixedDeltas, std::vector<float>(static_cast<size_t>(c.steps), 0.125f));
        // There is one update per frame, even at scale 0, and its delta is not cut by the physics
        // limit: at 4x it is the full 1 s.
        EXPECT_EQ(frameDeltas, std::vector<float>{0.25f * c.timeScale});
        EXPECT_FLOAT_EQ(eng::Time::UnscaledDeltaTime(), 0.25f);
    }
    EXPECT_EQ(eng::Time::FrameCount(), 4);
    // Game time adds up the scaled frames, again without the limit, while the unscaled clocks
    // below count four frames of 0.25 s.
    EXPECT_DOUBLE_EQ(eng::Time::TimeSinceStart(), 0.25 + 0.125 + 0 + 1.0);
    EXPECT_DOUBLE_EQ(eng::Time::UnscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(eng::Time::RealtimeSinceStartup(), 1.0);
    // A negative scale and NaN both become 0. NaN needs its own case because every ordered
    // comparison with it is false.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        eng::Time::SetTimeScale(bad);
        EXPECT_EQ(eng::Time::TimeScale(), 0.0f) << bad;
    }
}

TEST_F(ClockTest, TheWallClockRunsOnRealTimeFromItsStartAndJumpsWhenAdvanced) {
    EXPECT_EQ(eng::Clock::Now().ToIso(), "2026-06-15T23:59:00");
    world.Time().SetTimeScale(0);
    world.StepSeconds(30.0, 0.25f);
    EXPECT_EQ(eng::Clock::Now().ToIso(), "2026-06-15T23:59:30") << "time scale does not stop the wall clock";
    world.AdvanceWallClock(3600.0 * 24);
    EXPECT_EQ(eng::Clock::Now().ToIso(), "2026-06-16T23:59:30");
    EXPECT_DOUBLE_EQ(eng::Time::RealtimeSinceStartup(), 30.0) << "a jump of the wall clock is not frame time";
    // The call has to log and return, since adding 0 each frame would loop forever.
    world.StepSeconds(1.0, 0);  // a frame time of 0 would never get there
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "StepSeconds needs a positive frame time"), 1);
}

TEST(DateTimeTest, TicksCountHundredNanosecondsFromYearOne) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
    };
    // A day is 86400 s of 10,000,000 ticks. The leap day row is 59 days after 1 January (31 + 28),
    // plus 45015 s for 12:30:15, plus 250 ms.
    const Case cases[] = {
        {.y = 1, .mo = 1, .d = 1, .h = 0, .mi = 0, .s = 0, .ms = 0, .ticks = 0},
        {.y = 1, .mo = 1, .d = 2, .h = 0, .mi = 0, .s = 0, .ms = 0, .ticks = 864'000'000'000},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000},
        {.y = 2000, .mo = 1, .d = 1, .h = 0, .mi = 0, .s = 0, .ms = 0, .ticks = 630'822'816'000'000'000},
        {2000, 2, 29, 12, 30, 15, 250, 630'822'816'000'000'000 + 59 * 864'000'000'000 + 450'150'000'000 + 2'500'000},
        {.y = 9999, .mo = 12, .d = 31, .h = 23, .mi = 59, .s = 59, .ms = 999, .ticks = 3'155'378'975'999'990'000},
    };
    for (const Case& c : cases) {
        const eng::DateTime t = eng::DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(std::vector<int>({t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()}),
                  std::vector<int>({c.y, c.mo, c.d, c.h, c.mi, c.s}));
        // Date cuts the time of day off, which equals taking away the remainder of a whole day.
        EXPECT_EQ(t.Date().Ticks(), c.ticks - c.ticks % eng::DateTime::TicksPerDay);
    }
    const eng::DateTime leap = eng::DateTime::FromParts(2024, 2, 28, 23, 0, 0);
    // 2024 is a leap year: one hour after 23:00 on 28 February is the 29th, and a day more is 1
    // March.
    EXPECT_EQ(leap.AddSeconds(3600).ToIso(), "2024-02-29T00:00:00");
    EXPECT_EQ(leap.AddSeconds(86400 + 3600).ToIso(), "2024-03-01T00:00:00");
    EXPECT_DOUBLE_EQ(leap.AddSeconds(90.5).SecondsSince(leap), 90.5);
    // Year one is the floor: going below tick 0 stays at 0 instead of turning negative.
    EXPECT_EQ(eng::DateTime(0).AddSeconds(-1).Ticks(), 0);
}

TEST(DateTimeTest, ParseIsoTakesCalendarDatesAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<std::string> parsed;  // as ToIso, nullopt when rejected
    };
    // A date may stand alone, but a time needs at least hours and minutes, after a T or a space.
    // Fields have fixed widths and must fit the calendar, and anything left over, such as a Z or a
    // bare point, rejects the whole text.
    const Case cases[] = {
        {"2026-06-15", "2026-06-15T00:00:00"},
        {"2026-06-15T08:05", "2026-06-15T08:05:00"},
        {"2026-06-15T08:05:09", "2026-06-15T08:05:09"},
        {"2026-06-15 08:05:09.123456", "2026-06-15T08:05:09"},
        {"2024-02-29T23:59:59", "2024-02-29T23:59:59"},
        {"0001-01-01", "0001-01-01T00:00:00"},
        {"2023-02-29", std::nullopt},
        {"2026-02-30", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2026-06-15T24:00", std::nullopt},
        {"2026-06-15T12:60", std::nullopt},
        {"2026-06-15T12:00:60", std::nullopt},
        {"2026-06-15T12", std::nullopt},
        {"2026-06-15T", std::nullopt},
        {"2026-06-15T12:00:00.", std::nullopt},
        {"2026-06-15T12:00:00Z", std::nullopt},
        {"2026-6-15", std::nullopt},
        {"26-06-15", std::nullopt},
        {"2026/06/15", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<eng::DateTime> t = eng::DateTime::ParseIso(c.text);
        // Both sides are optionals, so one comparison covers a wrong value, a wrong rejection and
        // a wrong acceptance.
        EXPECT_EQ(t ? std::optional<std::string>(t->ToIso()) : std::nullopt, c.parsed) << '"' << c.text << '"';
    }
    // ToIso leaves out the fraction, so the table cannot show that it is kept. Half a second is
    // 5,000,000 ticks.
    EXPECT_EQ(eng::DateTime::ParseIso("2026-06-15T08:05:09.5")->Ticks() % eng::DateTime::TicksPerSecond, 5'000'000);
}

}  // namespace
}  // namespace enginetest
