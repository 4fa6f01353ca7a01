/*
 * Counts local calendar days from a first launch date saved as text. Creation loads that date
 * before it reports the day numbers, and each later query compares it with the current clock, so a
 * running game passes midnight without an update step.
 */
#include "meta/runtime/DayManager.h"

#include <charconv>
#include <string>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"

namespace meta {

void DayManager::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    // Has to run before any day number is read: until then `firstLaunchTime_` holds its default.
    // With 9 days elapsed, the log shows week 9 / 7 + 1 = 2 and day 9 % 7 + 1 = 3.
    CheckFirstLaunch();
    const int elapsed = ElapsedDaysSinceFirstLaunch();
    eng::Debug::Log(eng::Format("Days since first launch: {0}, current week: {1}, current day: {2}", elapsed,
                                CurrentWeek(), CurrentDay()));
}

int DayManager::ElapsedDaysSinceFirstLaunch() const {
    const int64_t today = eng::Clock::Now().Date().Ticks();
    // Integer division truncates toward zero, as whole days of a negative span do.
    return static_cast<int>((today - firstLaunchTime_.Ticks()) / eng::DateTime::TicksPerDay);
}

void DayManager::CheckFirstLaunch() {
    const eng::DateTime today = eng::Clock::Now().Date();
    if (!eng::Prefs::HasKey(FirstLaunchPrefKey))
        eng::Prefs::SetString(FirstLaunchPrefKey, std::to_string(today.Ticks()));
    const std::string text = eng::Prefs::GetString(FirstLaunchPrefKey);
    int64_t ticks = 0;
    // `from_chars` stops at the first character that is no digit, so `end` must reach the end of
    // the text; "12x" is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || ticks < 0 ||
        ticks > eng::DateTime::MaxTicks) {
        eng::Debug::LogError(
            eng::Format("Saved first launch \"{0}\" holds \"{1}\", which is no date; today counts as "
                        "the first day in this run.",
                        FirstLaunchPrefKey, text));
        firstLaunchTime_ = today;
        return;
    }
    firstLaunchTime_ = eng::DateTime(ticks);
}

void DayManager::SimulateEndOfDay() {
    const int elapsed = ElapsedDaysSinceFirstLaunch();
    // Counted back from today: with 3 days elapsed, the stored date becomes today minus 4 days,
    // and the count reads 4.
    const int64_t earlier = eng::Clock::Now().Date().Ticks() - (elapsed + 1) * eng::DateTime::TicksPerDay;
    eng::Prefs::SetString(FirstLaunchPrefKey, std::to_string(earlier));
    eng::Prefs::Save();
    // Reloads the member, as the day numbers come from it and not from the store.
    CheckFirstLaunch();
}

}  // namespace meta
