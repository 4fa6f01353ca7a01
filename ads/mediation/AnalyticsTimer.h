#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace ads::max {

/// Named start times on the game clock (background time left out).
class AnalyticsTimer {
public:
    using Span = std::chrono::milliseconds;

    /// Stores now, replacing an older start.
    void StartTimer(const std::string& key);
    /// Now minus the start, or none without a start.
    std::optional<Span> GetElapsedTime(const std::string& key) const;
    void StopTimer(const std::string& key);
    /// The game clock's unpaused unscaled time, to the nearest millisecond.
    static Span GetCurrentGameplayTime();

private:
    std::map<std::string, Span> adStartTimes_;
};

}  // namespace ads::max
