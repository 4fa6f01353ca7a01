/*
 * Measures named spans as differences between two readings of the game clock; reading a span
 * leaves its start in place, so read it before StopTimer erases it.
 */
#include "ads/mediation/AnalyticsTimer.h"

#include <cmath>

#include "ads/mediation/GameClock.h"

namespace ads::max {

void AnalyticsTimer::StartTimer(const std::string& key) { adStartTimes_[key] = GetCurrentGameplayTime(); }

std::optional<AnalyticsTimer::Span> AnalyticsTimer::GetElapsedTime(const std::string& key) const {
    const auto it = adStartTimes_.find(key);
    if (it == adStartTimes_.end()) return std::nullopt;
    return GetCurrentGameplayTime() - it->second;
}

void AnalyticsTimer::StopTimer(const std::string& key) { adStartTimes_.erase(key); }

AnalyticsTimer::Span AnalyticsTimer::GetCurrentGameplayTime() {
    // Seconds become whole milliseconds: 1.2346 gives 1234.6, rounded to 1235.
    return Span(static_cast<int64_t>(std::llround(GameClock::UnpausedUnscaledTime() * 1000.0)));
}

}  // namespace ads::max
