#pragma once

#include <string_view>

#include "eng/core/Time.h"
#include "kit/SceneSingleton.h"

namespace meta {

/// The day counter of every daily feature. The first launch day is stored once, as the date ticks of its local
/// midnight; days change at local midnight of the world's wall clock, so a clock set forward or back moves them.
class DayManager : public kit::SceneSingleton<DayManager> {
public:
    static constexpr std::string_view FirstLaunchPrefKey = "DayManager_FirstLaunch_Time";

    /// Local midnight of the first launch day.
    eng::DateTime FirstLaunchTime() const { return firstLaunchTime_; }
    /// Whole days from the first launch day to today, truncated toward zero (negative with a clock set back).
    int ElapsedDaysSinceFirstLaunch() const;
    /// The day number of all daily logic: 1 on the first launch day.
    int TotalDays() const { return ElapsedDaysSinceFirstLaunch() + 1; }
    /// Weeks of seven days from the first launch: week 1 holds days 1 to 7.
    int CurrentWeek() const { return ElapsedDaysSinceFirstLaunch() / 7 + 1; }
    /// The day within the week, 1 to 7 (the remainder + 1, so 0 or less with a clock set back).
    int CurrentDay() const { return ElapsedDaysSinceFirstLaunch() % 7 + 1; }

    /// Stores today's local midnight when no first launch is stored, then reads the stored one. A stored value that
    /// is no date is logged and today is used for this run, the stored text left as it is.
    void CheckFirstLaunch();
    /// Debug: stores the first launch one day earlier and flushes the store, so every day number moves on by one.
    void SimulateEndOfDay();

    /// Kept across scene loads (the game has one scene that holds it, so this is informative only).
    bool persistAcrossScenes = true;

protected:
    void OnCreate() override;

private:
    eng::DateTime firstLaunchTime_{};
};

}  // namespace meta
