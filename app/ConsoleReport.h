#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace app {

/// What a run prints: a line per finished level, a progress bar on a terminal only, and a summary.
class ConsoleReport {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    /// Shortest wall time between two redraws of the progress bar.
    static constexpr double kRedrawSeconds = 0.1;

    /// `terminal`: whether `out` is a terminal (the bar overwrites itself there; a pipe never gets it).
    ConsoleReport(std::ostream& out, std::ostream& err, bool terminal, std::optional<double> seconds,
                  std::optional<int> levels);

    /// "level N won" or "level N lost".
    void LevelEnded(int levelNumber, bool won);
    /// A line for standard error (the game's warnings and errors), clear of the progress bar.
    void LogLine(const std::string& line);
    /// Redraws the bar when it is due.
    void Progress(double gameSeconds, int levelsFinished, TimePoint now);
    void Summary(const std::string& stopReason, double gameSeconds, int64_t frames, int won, int lost,
                 double wallSeconds);

private:
    void ClearBar();

    std::ostream& out_;
    std::ostream& err_;
    bool terminal_;
    std::optional<double> seconds_;
    std::optional<int> levels_;
    std::optional<TimePoint> lastDraw_;
    size_t barWidth_ = 0;  // characters of the bar on screen now
};

}  // namespace app
