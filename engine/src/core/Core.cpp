/*
 * Gives game code static access to the current world's log, random numbers, time, application
 * state, preferences, trace and haptics, and implements the log book, generator, calendar and
 * trace recorder. The facades look up World::Current() on each call and keep no state here. A log
 * line goes through LogBook::Write(), which copies its text before storing and announcing it.
 * TraceRecorder::Emit() shortens and renames fields before a record reaches the sinks and the
 * capture list. DateTime turns dates into ticks since 0001-01-01 and back through two day-count
 * helpers.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "eng/World.h"
#include "eng/prefs/Prefs.h"
#include "eng/trace/Trace.h"

namespace eng {

// ---------------------------------------------------------------- log

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "trace";
}

namespace {
// Room for the lines of a typical run; a longer one takes further blocks.
constexpr size_t kLogBlockBytes = 64 * 1024;
constexpr size_t kLogEntriesReserved = 1024;
}  // namespace

// The first block is made up front, so Keep() can always use blocks_.back().
LogBook::LogBook() {
    entries_.reserve(kLogEntriesReserved);
    categories_.reserve(64);
    blocks_.push_back(std::make_unique<char[]>(kLogBlockBytes));
    blockSize_ = kLogBlockBytes;
}

// Copies text into the current block and returns a view of the copy. Views stay valid as the log
// grows, because a block is never resized and growing blocks_ moves only the pointers.
std::string_view LogBook::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (blockUsed_ + text.size() > blockSize_) {
        // Text longer than a block gets one of its own size; what was left of the previous block
        // stays unused.
        blockSize_ = std::max(kLogBlockBytes, text.size());
        blocks_.push_back(std::make_unique<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::copy(text.begin(), text.end(), at);
    blockUsed_ += text.size();
    return {at, text.size()};
}

// Each distinct category is stored once, so repeated lines share one copy; the search is linear
// and suits a small set of names.
std::string_view LogBook::KeepCategory(std::string_view category) {
    if (category.empty()) return {};
    for (std::string_view known : categories_)
        if (known == category) return known;
    categories_.push_back(Keep(category));
    return categories_.back();
}

void LogBook::Write(LogLevel level, std::string_view message, std::string_view category) {
    // The entry holds views, so both texts are copied first and the caller's may go away.
    const LogEntry e{level, Keep(message), KeepCategory(category)};
    entries_.push_back(e);
    if (echo_ && level >= echoMinimum_) {
        std::fprintf(stderr, "[%.*s]%s%.*s %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), e.category.empty() ? "" : " ", static_cast<int>(e.category.size()),
                     e.category.data(), static_cast<int>(e.message.size()), e.message.data());
    }
    Written.Invoke(e);  // the local copy: handlers may log again, which moves the entries
}

bool LogBook::Contains(LogLevel level, std::string_view message) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message == message) return true;
    return false;
}

bool LogBook::ContainsFragment(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::Log(std::string_view message) { World::Current().Log().Write(LogLevel::Trace, message); }
void Debug::LogWarning(std::string_view message) { World::Current().Log().Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { World::Current().Log().Write(LogLevel::Error, message); }
void Debug::Write(LogLevel level, std::string_view category, std::string_view message) {
    World::Current().Log().Write(level, message, category);
}

// ---------------------------------------------------------------- random

void RandomGenerator::InitState(int32_t seed) {
    // Spreads the seed over the four words with a multiplicative recurrence, so nearby seeds differ.
    uint32_t x = static_cast<uint32_t>(seed);
    state_.s0 = x;
    state_.s1 = x = 1812433253u * (x ^ (x >> 30)) + 1u;
    state_.s2 = x = 1812433253u * (x ^ (x >> 30)) + 2u;
    state_.s3 = 1812433253u * (x ^ (x >> 30)) + 3u;
    // An all-zero state would make NextUInt() return zero for ever.
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;
}

// A xorshift step over 128 bits: the oldest word is mixed into the newest and the others move down
// one place. The order of the assignments matters, since s2 must take the old s3 before it is
// replaced.
uint32_t RandomGenerator::NextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::Value() {
    // 23 bits over 2^23 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty or reversed range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Worked in 64 bits, since the span of the full int range exceeds int32_t. For Range(-2, 3)
    // the span is 5, and a draw of 7 gives -2 + 7 % 5 = 0.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    // One draw is taken even when both bounds are equal.
    const float t = Value();
    // Rounding can carry min + (max - min) a step short of max or past it, and max is promised inclusive.
    if (t == 1.0f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Polar, with the radius as the square root of a uniform value, so the area is covered evenly in two draws
    // (a rejection loop would take a varying share of the sequence).
    const float angle = Value() * 6.28318530717958647692f;
    // A draw of 0.25 gives radius 0.5: a quarter of the points fall within half the radius, which
    // has a quarter of the area. The angle must be drawn first, or the same seed gives other
    // points.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InitState(int32_t seed) { World::Current().Random().InitState(seed); }
RandomGenerator::State Random::GetState() { return World::Current().Random().GetState(); }
void Random::SetState(RandomGenerator::State state) { World::Current().Random().SetState(state); }
float Random::Value() { return World::Current().Random().Value(); }
int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    return World::Current().Random().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return World::Current().Random().Range(minInclusive, maxInclusive);
}
Vector2 Random::insideUnitCircle() { return World::Current().Random().InsideUnitCircle(); }
// The seed of the run's settings, which InitState() and SetState() do not change.
int32_t Random::RunSeed() { return World::Current().Settings().seed; }

// ---------------------------------------------------------------- dates

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Rounds down for negative years too: -1 becomes -400 / 400 = -1, where plain division would
    // give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: April has index 1 and gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460, the last of the first four years,
    // gives 1459 / 365 = 3; without this it would land in year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula above: day 31 gives 157 / 153 = 1, which is April.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
constexpr int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
static_assert(kEpochDays == 719162);
}  // namespace

// Clamps each part on its own and never fails, so a day past the month's end rolls into the next:
// February 31, 2023 becomes March 3. ParseIso() relies on this to detect such days.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    year = clamp(year, 1, 9999);
    month = clamp(month, 1, 12);
    day = clamp(day, 1, 31);
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    const int64_t seconds = clamp(hour, 0, 23) * 3600 + clamp(minute, 0, 59) * 60 + clamp(second, 0, 59);
    // A tick is 100 ns, so a millisecond is 10,000 of them.
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond + clamp(millisecond, 0, 999) * 10'000);
}

// Accepts a date alone or with a time of hours and minutes, then optional seconds and an optional
// fraction after the seconds. Anything left over, a zone suffix included, makes it fail with
// nullopt.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    // Reads exactly n digits at pos, and fails rather than read past the end.
    auto digits = [&](size_t pos, size_t n, int& out) {
        if (pos + n > text.size()) return false;
        out = 0;
        for (size_t i = pos; i < pos + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    // The length is tested before text[4] and text[7] are read; keep that order.
    if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
        !digits(8, 2, d))
        return std::nullopt;
    size_t pos = 10;
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        if (!digits(pos + 1, 2, h) || pos + 3 >= text.size() || text[pos + 3] != ':' || !digits(pos + 4, 2, mi))
            return std::nullopt;
        // Skips the separator and the five characters of HH:MM.
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!digits(pos + 1, 2, s)) return std::nullopt;
            pos += 3;
            if (pos < text.size() && text[pos] == '.') {
                size_t n = 0;
                int frac = 0;
                while (pos + 1 + n < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + 1 + n]))) {
                    // Digits after the third are read but dropped, so .1239 gives 123 ms.
                    if (n < 3) frac = frac * 10 + (text[pos + 1 + n] - '0');
                    ++n;
                }
                if (n == 0) return std::nullopt;
                // Scales a short fraction up to milliseconds: .5 has n = 1 and becomes 500.
                for (size_t k = n; k < 3; ++k) frac *= 10;
                ms = frac;
                pos += 1 + n;
            }
        }
        if (pos != text.size()) return std::nullopt;
    }
    // Checked here because FromParts() would quietly clamp month 13 to December.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    DateTime result = FromParts(y, mo, d, h, mi, s, ms);
    if (result.Day() != d) return std::nullopt;  // e.g. February 30
    return result;
}

// Local wall-clock time: the zone's offset is added to the UTC seconds before they become ticks,
// so at UTC+2 the result is 7200 s ahead of UTC.
DateTime DateTime::SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    const int64_t offset = local.tm_gmtoff;
    const int64_t unixTicks = (static_cast<int64_t>(ts.tv_sec) + offset) * TicksPerSecond + ts.tv_nsec / 100;
    return DateTime(kEpochDays * TicksPerDay + unixTicks);
}

int DateTime::Year() const {
    int y, m, d;
    // ticks_ counts from 0001-01-01 and CivilFromDays() from 1970-01-01, hence the shift.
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
    // The sum is first tried as a double to catch results outside 0..MaxTicks before an integer
    // could overflow. The result itself is added in integers, because a double cannot hold each
    // tick of a modern date.
    const double next = static_cast<double>(ticks_) + std::round(seconds * static_cast<double>(TicksPerSecond));
    if (next <= 0) return DateTime(0);
    if (next >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    return DateTime(ticks_ + static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

std::string DateTime::ToIso() const {
    // Fractions of a second are dropped, so ParseIso() gives back the time only to the second.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

// ---------------------------------------------------------------- time facades

float Time::DeltaTime() {
    const auto& t = World::Current().Time();
    // Within a fixed step the fixed length answers, so the same update code works in both kinds of
    // step.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return World::Current().Time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return World::Current().Time().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN lengths are ignored and the old one stays.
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

// ---------------------------------------------------------------- application facades

const std::string& Application::version() { return World::Current().App().version; }
const std::filesystem::path& Application::persistentDataPath() { return World::Current().App().persistentDataPath; }
const std::filesystem::path& Application::readOnlyDataPath() { return World::Current().App().readOnlyDataPath; }
NetworkReachability Application::internetReachability() { return World::Current().App().reachability; }

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}
int Application::targetFrameRate() { return World::Current().App().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Current().App().targetFrameRate = fps; }
bool Application::isQuitting() { return World::Current().App().isQuitting; }
// Only raises a request; isQuitting() reads a separate flag, which this call leaves as it was.
void Application::Quit() { World::Current().App().quitRequested = true; }

int QualitySettings::GetQualityLevel() { return World::Current().App().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
    auto& app = World::Current().App();
    // With three names, level 7 becomes 2 and level -3 becomes 0.
    const int last = static_cast<int>(app.qualityNames.size()) - 1;
    app.qualityLevel = level < 0 ? 0 : (level > last ? last : level);
}
const std::vector<std::string>& QualitySettings::names() { return World::Current().App().qualityNames; }

int Screen::width() { return World::Current().App().screenWidth; }
int Screen::height() { return World::Current().App().screenHeight; }
Rect Screen::safeArea() { return World::Current().App().safeArea; }

// ---------------------------------------------------------------- prefs facade

int Prefs::GetInt(std::string_view key, int defaultValue) { return World::Current().Prefs().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return World::Current().Prefs().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return World::Current().Prefs().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { World::Current().Prefs().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { World::Current().Prefs().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { World::Current().Prefs().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return World::Current().Prefs().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { World::Current().Prefs().DeleteKey(key); }
void Prefs::DeleteAll() { World::Current().Prefs().DeleteAll(); }
// The store tells the world each save's outcome (the trace record, the error line) once it is known.
bool Prefs::Save() { return World::Current().Prefs().Save(); }
void Prefs::WaitForSaves() { World::Current().Prefs().WaitForSaves(); }

// ---------------------------------------------------------------- trace and haptics

std::vector<TraceRecorder::Record> TraceRecorder::OfKind(std::string_view kind) const {
    // Searches captured_ only, so records emitted while capture_ was off are not found; the
    // results are copies.
    std::vector<Record> out;
    for (const auto& r : captured_)
        if (r.value("kind", std::string()) == kind) out.push_back(r);
    return out;
}

namespace {

// The fields a record owns; a kind's field of the same name would overwrite them.
bool IsRecordHeader(std::string_view key) { return key == "frame" || key == "time" || key == "kind"; }

// A value that a float holds exactly was a float when it was traced (the JSON keeps doubles): it is written as the
// float's shortest decimal, 0.2 rather than 0.20000000298023224.
void ShortenSinglePrecision(TraceRecorder::Record& value) {
    if (value.is_structured()) {
        for (auto& item : value) ShortenSinglePrecision(item);
        return;
    }
    if (!value.is_number_float()) return;
    const double d = value.get<double>();
    // Leaves NaN, infinity and values beyond a float's range as they are; the last must not be
    // cast.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return;
    const auto f = static_cast<float>(d);
    // A double such as 0.1 changes when cast to float, so it is left at full precision.
    if (static_cast<double>(f) != d) return;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double shortest = 0;
    if (written.ec == std::errc() && std::from_chars(text, written.ptr, shortest).ec == std::errc()) value = shortest;
}

// The name a kind's field is written under.
std::string FieldName(std::string_view kind, std::string_view key) {
    // A "time" field of kind "sound" becomes "sound_time".
    if (!IsRecordHeader(key)) return std::string(key);
    return std::string(kind) + "_" + std::string(key);
}

}  // namespace

void TraceRecorder::Emit(std::string_view kind, Record fields, int64_t frame, double time) {
    Record r;
    r["frame"] = frame;
    // Rounded to microseconds: 1.23456789 becomes 1.234568.
    r["time"] = std::round(time * 1e6) / 1e6;
    r["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            ShortenSinglePrecision(it.value());
            // The key is made unique before it is stored: a second "sound_time" becomes
            // "sound_time_", so no field overwrites another.
            std::string key = FieldName(kind, it.key());
            while (r.contains(key)) key += '_';
            r[key] = std::move(it.value());
        }
    // Sinks run first, since the record is then moved into captured_.
    for (auto& sink : sinks_) sink(r);
    if (capture_) captured_.push_back(std::move(r));
}

// Tests HasCurrent() first, so callers may ask when no world is current.
bool Trace::Enabled() { return World::HasCurrent() && World::Current().Trace().Enabled(); }
void Trace::Emit(std::string_view kind, nlohmann::ordered_json fields) {
    // Does not test Enabled() itself; a caller that does so first also saves building the fields.
    World::Current().Emit(kind, std::move(fields));
}
void Trace::Phase(std::string_view machine, std::string_view phase) {
    if (Enabled()) World::Current().Emit("phase", {{"machine", machine}, {"phase", phase}});
}

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "Selection";
}

void Haptics::Play(HapticPreset preset) {
    World& w = World::Current();
    // Played whether or not tracing is on.
    w.Haptics().Play(preset);
    if (Trace::Enabled()) w.Emit("haptic", {{"preset", HapticPresetName(preset)}});
}

}  // namespace eng
