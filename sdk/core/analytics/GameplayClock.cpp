/*
 * Adds up play time as a stored base plus the wall-clock stretch since the last resume. While
 * running, the total is now minus gameplayResumedTimestamp_ plus the parsed base. Pausing folds
 * that stretch into the base text and flushes it to the prefs; resuming reads the base back and
 * starts a new stretch.
 */
#include "sdk/core/analytics/GameplayClock.h"

#include <charconv>

#include "eng/World.h"
#include "eng/prefs/Prefs.h"

namespace sdk::analytics {

namespace {
// 1970-01-01 in date ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

GameplayClock& GameplayClock::Current() { return eng::World::Current().Service<GameplayClock>(); }

GameplayClock::GameplayClock()
    : currentGameplayTime_(eng::Prefs::GetString(StoredKey)), gameplayResumedTimestamp_(NowUnixSeconds()) {}

int64_t GameplayClock::NowUnixSeconds() {
    return (eng::World::Current().Time().Now().Ticks() - kUnixEpochTicks) / eng::DateTime::TicksPerSecond;
}

int64_t GameplayClock::StoredSeconds() const {
    int64_t seconds = 0;
    const char* begin = currentGameplayTime_.data();
    const auto [end, error] = std::from_chars(begin, begin + currentGameplayTime_.size(), seconds);
    // A value that is not a whole number counts as none stored.
    if (error != std::errc() || end != begin + currentGameplayTime_.size()) return 0;
    return seconds;
}

int64_t GameplayClock::GetTotalGameplaySeconds() const {
    // While paused the clock stands at the total it stored.
    if (paused_) return StoredSeconds();
    return NowUnixSeconds() - gameplayResumedTimestamp_ + StoredSeconds();
}

void GameplayClock::OnPause(bool paused) {
    if (paused == paused_) return;
    if (paused) {
        // The total must be taken while paused_ is still false; afterwards GetTotalGameplaySeconds
        // would return just the old base and lose this stretch. With 100 stored, a resume at 1000
        // and a pause at 1030, "130" is stored.
        currentGameplayTime_ = std::to_string(GetTotalGameplaySeconds());
        paused_ = true;
        eng::Prefs::SetString(StoredKey, currentGameplayTime_);
        eng::Prefs::Save();
        return;
    }
    paused_ = false;
    currentGameplayTime_ = eng::Prefs::GetString(StoredKey);
    gameplayResumedTimestamp_ = NowUnixSeconds();
}

}  // namespace sdk::analytics
