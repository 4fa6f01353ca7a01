/*
 * Lets a tester bring the next day forward by rewriting the stored first launch, and reads the day
 * counter's present figures, with 0 standing in when there is no counter.
 */
#include "game/meta/UAConsole.h"

#include <string>

#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "meta/runtime/DayManager.h"

namespace game {

void UAConsole::SimulateEndOfDay() {
    const meta::DayManager* days = meta::DayManager::Instance();
    if (!days) return;
    const int64_t elapsed = days->ElapsedDaysSinceFirstLaunch();
    // With 3 days elapsed, the launch is put 4 days before today's date. It is stored as a tick
    // count in decimal text.
    const int64_t earlier = eng::Clock::Now().Date().Ticks() - (elapsed + 1) * eng::DateTime::TicksPerDay;
    eng::Prefs::SetString(meta::DayManager::FirstLaunchPrefKey, std::to_string(earlier));
    eng::Prefs::Save();
}

int UAConsole::TotalDaysSinceLaunch() const {
    const meta::DayManager* days = meta::DayManager::Instance();
    return days ? days->ElapsedDaysSinceFirstLaunch() : 0;
}

int UAConsole::CurrentWeek() const {
    const meta::DayManager* days = meta::DayManager::Instance();
    return days ? days->CurrentWeek() : 0;
}

int UAConsole::CurrentDay() const {
    const meta::DayManager* days = meta::DayManager::Instance();
    return days ? days->CurrentDay() : 0;
}

}  // namespace game
