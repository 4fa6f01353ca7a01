/*
 * Converts between calendar fields and a count of 100-nanosecond ticks since 0001-01-01, and
 * answers time queries from the current World. Each conversion goes through a day number:
 * DaysFromCivil and CivilFromDays count from 1970-01-01, and kEpochDays shifts that to year 1.
 * ParseIso relies on FromParts letting an impossible day spill into the next month, then reads the
 * day back to detect it. The Time functions pick the fixed or the frame clock by whether a fixed
 * step is running.
 */
#include <cctype>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "eng/World.h"
#include "eng/core/Time.h"

namespace eng {

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and shifts no other month. January
    // and February belong to the year before: 2024-02-29 is handled as part of 2023.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are moved down first to get the floor:
    // year -1 gives -400 / 400 = -1, and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month. April
    // is month 1: 155 / 5 = 31, the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 becomes 145999 and gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0, March, and day 31
    // gives 157 / 153 = 1, April.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
constexpr int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
static_assert(kEpochDays == 719162);
}  // namespace

// Each field is clamped on its own, without regard to the month's length, so 2023-02-30 becomes
// March 2.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    year = clamp(year, 1, 9999);
    month = clamp(month, 1, 12);
    day = clamp(day, 1, 31);
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    const int64_t seconds = clamp(hour, 0, 23) * 3600 + clamp(minute, 0, 59) * 60 + clamp(second, 0, 59);
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond + clamp(millisecond, 0, 999) * 10'000);
}

// Accepts a date alone, or a date with hours and minutes, then optional seconds and an optional
// fraction. Anything left over, such as a zone suffix, fails the parse.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    auto digits = [&](size_t pos, size_t n, int& out) {
        // The length is checked before any character is read, so a short text fails instead of
        // being read past its end.
        if (pos + n > text.size()) return false;
        out = 0;
        for (size_t i = pos; i < pos + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
        !digits(8, 2, d))
        return std::nullopt;
    size_t pos = 10;
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        if (!digits(pos + 1, 2, h) || pos + 3 >= text.size() || text[pos + 3] != ':' || !digits(pos + 4, 2, mi))
            return std::nullopt;
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!digits(pos + 1, 2, s)) return std::nullopt;
            pos += 3;
            if (pos < text.size() && text[pos] == '.') {
                size_t n = 0;
                int frac = 0;
                while (pos + 1 + n < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + 1 + n]))) {
                    // Digits after the third are consumed but dropped, and missing ones are filled
                    // with zeros below: ".5" is 500 ms and ".1239" is 123 ms.
                    if (n < 3) frac = frac * 10 + (text[pos + 1 + n] - '0');
                    ++n;
                }
                if (n == 0) return std::nullopt;
                for (size_t k = n; k < 3; ++k) frac *= 10;
                ms = frac;
                pos += 1 + n;
            }
        }
        if (pos != text.size()) return std::nullopt;
    }
    // FromParts would quietly clamp these values, so they have to be refused before the call.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    DateTime result = FromParts(y, mo, d, h, mi, s, ms);
    if (result.Day() != d) return std::nullopt;  // e.g. February 30
    return result;
}

DateTime DateTime::SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    // The offset from UTC, daylight saving included, is added so that the ticks hold local
    // wall-clock time.
    const int64_t offset = local.tm_gmtoff;
    const int64_t unixTicks = (static_cast<int64_t>(ts.tv_sec) + offset) * TicksPerSecond + ts.tv_nsec / 100;
    return DateTime(kEpochDays * TicksPerDay + unixTicks);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kEpochDays, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kEpochDays, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kEpochDays, y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>((ticks_ % TicksPerDay) / (3600 * TicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>((ticks_ % (3600 * TicksPerSecond)) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>((ticks_ % (60 * TicksPerSecond)) / TicksPerSecond); }

DateTime DateTime::AddSeconds(double seconds) const {
    // The range is tested in double first, because converting an out-of-range double to an integer
    // is undefined.
    const double next = static_cast<double>(ticks_) + std::round(seconds * static_cast<double>(TicksPerSecond));
    if (next <= 0) return DateTime(0);
    if (next >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    // The sum is redone in integers: around the year 2024 the ticks are near 6.4e17, where doubles
    // lie 128 apart, so the estimate above is too coarse to return.
    return DateTime(ticks_ + static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

std::string DateTime::ToIso() const {
    // The fraction of a second is left out, so a round trip through ParseIso loses the
    // milliseconds.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

float Time::DeltaTime() {
    const auto& t = World::Current().Time();
    // Code called from both kinds of step can use this one function and get the length of the step
    // it runs in.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return World::Current().Time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return World::Current().Time().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN lengths are ignored and the previous step length stays.
    if (seconds > 0) World::Current().Time().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return World::Current().Time().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().Time().SetTimeScale(scale); }
int64_t Time::FrameCount() { return World::Current().Time().frameCount; }
double Time::TimeSinceStart() {
    const auto& t = World::Current().Time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() { return World::Current().Time().unscaledTime; }
double Time::RealtimeSinceStartup() { return World::Current().Time().realtime; }
bool Time::InFixedStep() { return World::Current().Time().inFixedStep; }

DateTime Clock::Now() { return World::Current().Time().Now(); }

}  // namespace eng
