/*
 * Prints a run's output on two streams: finished levels, the progress bar and the closing totals
 * go to the output stream, while stuck levels, held popups and log lines go to the error stream.
 * The bar is one line without a newline, redrawn in place after a carriage return. Other text
 * therefore goes through ClearBar first, which wipes the bar using the width Progress remembered.
 * Off a terminal that width stays 0 and nothing is wiped.
 */
#include "app/ConsoleReport.h"

#include <fmt/format.h>
#include <algorithm>

namespace app {

ConsoleReport::ConsoleReport(std::ostream& out, std::ostream& err, bool terminal, std::optional<double> seconds,
                             std::optional<int> levels)
    : out_(out), err_(err), terminal_(terminal), seconds_(seconds), levels_(levels) {}

void ConsoleReport::LevelEnded(int levelNumber, bool won) {
    ClearBar();
    out_ << "level " << levelNumber << (won ? " won" : " lost") << '\n' << std::flush;
}

void ConsoleReport::LevelStuck(int levelNumber, double seconds, const std::string& gamePhase,
                               const std::string& playerPhase) {
    // The bar stands on the output stream, yet it has to go even before error text: where both
    // streams show on one terminal, the message would otherwise start at the end of the bar.
    ClearBar();
    err_ << fmt::format("quorl-runner: level {} is stuck: no end after {:.1f} s of game time, GameManager SM in {}",
                        levelNumber, seconds, gamePhase.empty() ? "no phase" : gamePhase);
    if (!playerPhase.empty()) err_ << ", Player SM in " << playerPhase;
    err_ << '\n' << std::flush;
}

void ConsoleReport::PopupHeld(const std::string& popup, double seconds, const std::string& remoteSwitch) {
    ClearBar();
    err_ << fmt::format(
                "quorl-runner: {} has held the game for {:.1f} s of game time with no way out: offline, it closes only "
                "once the device is online; the remote value \"{}\" set to false switches it off",
                popup, seconds, remoteSwitch)
         << '\n'
         << std::flush;
}

void ConsoleReport::LogLine(const std::string& line) {
    ClearBar();
    err_ << line << '\n' << std::flush;
}

void ConsoleReport::Progress(double gameSeconds, int levelsFinished, TimePoint now) {
    if (!terminal_) return;
    // An empty lastDraw_ means no bar was drawn yet or it was just cleared, so no wait applies.
    // The time moves only on a real redraw; calls that return here do not postpone the next one.
    if (lastDraw_ && std::chrono::duration<double>(now - *lastDraw_).count() < kRedrawSeconds) return;
    lastDraw_ = now;

    // With both limits set, the one nearer its end leads: 30 s of 60 s and 1 level of 4 give
    // max(0.5, 0.25) = 0.5, so 15 of 30 cells and 50%.
    double done = -1;  // fraction of the run; unknown when it has no end
    if (seconds_) done = std::max(done, gameSeconds / *seconds_);
    if (levels_) done = std::max(done, static_cast<double>(levelsFinished) / *levels_);
    std::string line;
    if (done >= 0) {
        constexpr int kCells = 30;
        // A run can overshoot its limit; without the clamp the count of empty cells would turn
        // negative and become a huge size_t.
        const int filled = std::clamp(static_cast<int>(done * kCells), 0, kCells);
        line = fmt::format("[{}{}] {:3d}%  ", std::string(static_cast<size_t>(filled), '#'),
                           std::string(static_cast<size_t>(kCells - filled), '.'),
                           std::clamp(static_cast<int>(done * 100), 0, 100));
    }
    line += fmt::format("{:.1f} s", gameSeconds);
    if (seconds_) line += fmt::format(" of {:.1f} s", *seconds_);
    line += fmt::format(", {} level{}", levelsFinished, levelsFinished == 1 ? "" : "s");
    if (levels_) line += fmt::format(" of {}", *levels_);
    // Pad over the end of a longer previous line.
    const size_t width = line.size();
    if (line.size() < barWidth_) line.append(barWidth_ - line.size(), ' ');
    out_ << '\r' << line << std::flush;
    // The unpadded width is enough, as the padding has already blanked what stood beyond it.
    barWidth_ = width;
}

void ConsoleReport::Summary(const RunEnd& end) {
    ClearBar();
    const auto won = std::count_if(end.levels.begin(), end.levels.end(), [](const LevelLine& l) { return l.won; });
    const auto lost = static_cast<std::ptrdiff_t>(end.levels.size()) - won;
    out_ << fmt::format("{}: {:.2f} s of game time in {} frames, levels won {}, lost {}, {:.2f} s of wall time\n",
                        end.stopReason, end.gameSeconds, end.frames, won, lost, end.wallSeconds);
    for (const LevelLine& level : end.levels)
        out_ << fmt::format("  level {}: {}, {}, {:+d} gems\n", level.number,
                            level.hero.empty() ? "no hero" : level.hero, level.won ? "won" : "lost", level.gems);
    // A failed write is told first, even when nextLevel is set, because the folder then still
    // holds the older state.
    if (!end.saved)
        out_ << fmt::format("the save in {} could not be written; a next run resumes from what it held before\n",
                            end.saveDir.string());
    else if (end.nextLevel)
        out_ << fmt::format("the save in {} continues at level {}\n", end.saveDir.string(), *end.nextLevel);
    else
        out_ << fmt::format("the save in {} is kept for the next run\n", end.saveDir.string());
    out_ << std::flush;
}

void ConsoleReport::ClearBar() {
    if (barWidth_ == 0) return;
    out_ << '\r' << std::string(barWidth_, ' ') << '\r';
    barWidth_ = 0;
    lastDraw_.reset();  // redraw at once after the line that replaced it
}

}  // namespace app
