#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A local date and time as the system's 64-bit date ticks: 100-nanosecond intervals since
/// 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    DateTime() = default;
    /// The moment `ticks` after 0001-01-01 00:00:00.
    explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    /// From calendar fields; out-of-range fields are clamped into range.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    /// Parses "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fff]]" (a space may stand for T); nullopt when malformed.
    static std::optional<DateTime> ParseIso(std::string_view text);
    /// The machine's local time now.
    static DateTime SystemNow();

    /// 100-nanosecond intervals since 0001-01-01 00:00:00.
    int64_t Ticks() const { return ticks_; }
    /// The calendar year (1 to 9999).
    int Year() const;
    /// The month, 1 to 12.
    int Month() const;
    /// The day of the month, from 1.
    int Day() const;
    /// The hour, 0 to 23.
    int Hour() const;
    /// The minute, 0 to 59.
    int Minute() const;
    /// The second, 0 to 59.
    int Second() const;
    /// Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }
    /// This moment moved by `seconds` (to the nearest tick), kept within year 1 to 9999.
    DateTime AddSeconds(double seconds) const;
    /// Seconds from `earlier` to this.
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
    }
    /// "YYYY-MM-DDTHH:MM:SS".
    std::string ToIso() const;
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
};

/// The frame clocks of the current world, as game code calls them.
struct Time {
    /// Scaled seconds of this frame (the fixed step inside physics callbacks).
    static float DeltaTime();
    /// Unscaled seconds of this frame.
    static float UnscaledDeltaTime();
    /// Seconds of one physics step.
    static float FixedDeltaTime();
    /// Sets the physics step; values that are not positive are ignored.
    static void SetFixedDeltaTime(float seconds);
    /// How fast game time runs against real time (0 stops physics and scaled waits).
    static float TimeScale();
    /// Negative values are treated as 0.
    static void SetTimeScale(float scale);
    /// Frames begun since the world started (1 in the first frame).
    static int64_t FrameCount();
    /// Scaled seconds since the world started.
    static double TimeSinceStart();
    /// Unscaled seconds since the world started.
    static double UnscaledTime();
    /// Real seconds since start-up (the virtual clock in a virtual run).
    static double RealtimeSinceStartup();
    /// Whether physics callbacks are running now.
    static bool InFixedStep();
};

/// The wall clock of the current world: local date and time, injectable for tests and repeatable runs.
struct Clock {
    /// The local date and time now.
    static DateTime Now();
};

}  // namespace eng
