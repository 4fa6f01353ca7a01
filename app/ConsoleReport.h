#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

    /// A full-screen ad the provider reported shown.
    struct AdShown {
        std::string format;  // "interstitial" or "rewarded"
        std::string placement;
        bool operator==(const AdShown&) const = default;
    };
    /// A finished level as the summary lists it and its `level` trace record gives it.
    struct LevelLine {
        int number = 0;
        /// The level's hero; empty when the level has none.
        std::string hero{};
        bool won = false;
        /// The balance's change over the level, end-screen rewards included.
        int gems = 0;
        /// The catalogue entry the level played (`LevelManager::ActualLevelIndex`).
        int index = 0;
        /// Why it was lost ("Before_EOL", "During_EOL"); empty on a win.
        std::string reason{};
        /// Game seconds (unscaled) of its first entry into play and of its hand-back to the menu.
        double start = 0;
        double end = 0;
        /// From its start until it handed back, the end screens' included.
        std::vector<AdShown> ads{};
    };
    /// How the run ended and where a next run over the same save goes on.
    struct RunEnd {
        std::string stopReason;
        double gameSeconds = 0;
        int64_t frames = 0;
        double wallSeconds = 0;
        std::vector<LevelLine> levels;
        std::filesystem::path saveDir;
        /// The level a next run over the save starts at; nullopt when the game scene was never reached.
        std::optional<int> nextLevel;
        /// Whether the save was written.
        bool saved = true;
    };

    /// "level N won" or "level N lost".
    void LevelEnded(int levelNumber, bool won);
    /// On standard error: the level has not ended after `seconds` of game time, and the phases it stands in.
    void LevelStuck(int levelNumber, double seconds, const std::string& gamePhase, const std::string& playerPhase);
    /// A popup held the game past its limit with no way out: which, for how long, and its remote switch.
    void PopupHeld(const std::string& popup, double seconds, const std::string& remoteSwitch);
    /// A line for standard error (the game's warnings and errors), clear of the progress bar.
    void LogLine(const std::string& line);
    /// Redraws the bar when it is due.
    void Progress(double gameSeconds, int levelsFinished, TimePoint now);
    /// The run's totals, a line per finished level (hero, result, gems) and where a continuing save resumes.
    void Summary(const RunEnd& end);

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
