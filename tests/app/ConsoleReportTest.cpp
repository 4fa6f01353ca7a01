/*
 * Checks the exact text that ConsoleReport prints during and after a run. Progress, level results
 * and the summary go to the first stream, log lines and stuck levels to the second. String streams
 * catch both, and the caller passes the time into Progress, so redraw timing is tested without
 * waiting. The terminal flag decides whether the progress bar appears among the other lines.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ConsoleReport.h"

namespace app {
namespace {

using namespace std::chrono_literals;

TEST(ConsoleReport, DrawsTheProgressBarOnATerminalOnly) {
    for (bool terminal : {false, true}) {
        std::ostringstream out, err;
        // The 10.0 is the game time that the bar counts towards.
        ConsoleReport report(out, err, terminal, 10.0, std::nullopt);
        // Only the differences between time points matter here, so the clock's zero will do as a
        // start.
        const ConsoleReport::TimePoint t0{};
        report.Progress(2.5, 0, t0);
        report.Progress(3.0, 0, t0 + 50ms);  // too soon to redraw
        report.LevelEnded(1, true);
        report.Progress(5.0, 1, t0 + 60ms);  // the level line cleared the bar: drawn again at once
        report.LogLine("[warning] something");
        report.LevelEnded(2, false);
        report.Summary({.stopReason = "time is up",
                        .gameSeconds = 10.0,
                        .frames = 600,
                        .wallSeconds = 0.25,
                        .levels = {{1, "Tendrix", true, 60}, {2, "", false, 0}},
                        .saveDir = "/save",
                        .nextLevel = 2});

        const std::string text = out.str();
        EXPECT_NE(text.find("level 1 won\n"), std::string::npos) << text;
        EXPECT_NE(text.find("level 2 lost\n"), std::string::npos) << text;
        EXPECT_NE(
            text.find("time is up: 10.00 s of game time in 600 frames, levels won 1, lost 1, 0.25 s of wall time\n"),
            std::string::npos)
            << text;
        EXPECT_EQ(err.str(), "[warning] something\n");
        if (!terminal) {
            EXPECT_EQ(text.find('\r'), std::string::npos) << "a pipe got the progress bar: " << text;
            // The whole text is compared, which also fixes the order of the lines. An empty hero
            // name prints as "no hero", and gems carry a sign even at zero.
            EXPECT_EQ(text,
                      "level 1 won\nlevel 2 lost\ntime is up: 10.00 s of game time in 600 frames, levels won 1, "
                      "lost 1, 0.25 s of wall time\n"
                      "  level 1: Tendrix, won, +60 gems\n"
                      "  level 2: no hero, lost, +0 gems\n"
                      "the save in /save continues at level 2\n");
            continue;
        }
        // 2.5 of 10 s is 25%, which is 7.5 of the 30 cells; the part cell is dropped, leaving 7
        // filled.
        EXPECT_NE(text.find("\r[#######.......................]  25%  2.5 s of 10.0 s, 0 levels"), std::string::npos)
            << text;
        // The call at 3.0 s came 50 ms after the first drawing, and the next drawing shows 5.0 s,
        // so this figure must not turn up anywhere.
        EXPECT_EQ(text.find("3.0 s"), std::string::npos) << "redrawn too soon";
        EXPECT_NE(text.find("\r[###############...............]  50%  5.0 s of 10.0 s, 1 level"), std::string::npos)
            << text;
        // A line printed over the bar starts on a cleared line.
        EXPECT_NE(text.find("\rlevel 1 won\n"), std::string::npos) << text;
    }
}

TEST(ConsoleReport, TheSummarySaysWhereTheSaveGoesOn) {
    struct Case {
        const char* name;
        std::optional<int> nextLevel;
        bool saved;
        std::string lastLine;
    };
    // The last row has a next level as well, yet its line is about the failed save: a save that
    // was not written takes precedence over nextLevel.
    const Case cases[] = {
        {"saved in a level", 4, true, "the save in /s continues at level 4\n"},
        {"before the game scene", std::nullopt, true, "the save in /s is kept for the next run\n"},
        {"not written", 4, false, "the save in /s could not be written; a next run resumes from what it held before\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        ConsoleReport report(out, err, false, std::nullopt, std::nullopt);
        ConsoleReport::RunEnd end;
        end.stopReason = "levels done";
        // A loss can cost gems, so the sign has to come out as a minus and not as "+-100".
        end.levels = {{3, "Granock", false, -100}};
        end.saveDir = "/s";
        end.nextLevel = c.nextLevel;
        end.saved = c.saved;
        report.Summary(end);
        const std::string text = out.str();
        EXPECT_NE(text.find("levels won 0, lost 1"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("\n  level 3: Granock, lost, -100 gems\n"), std::string::npos) << c.name << ": " << text;
        // Checked at the end of the text, since nothing may follow the line about the save.
        EXPECT_TRUE(text.ends_with(c.lastLine)) << c.name << ": " << text;
    }
}

TEST(ConsoleReport, AStuckLevelIsReportedOnStandardErrorWithItsPhases) {
    std::ostringstream out, err;
    ConsoleReport report(out, err, false, std::nullopt, std::nullopt);
    report.LevelStuck(3, 600.5, "InterstitialEndOfLevel", "Celebration");
    // An empty player phase drops its whole clause, and 601 prints as 601.0 because the time has
    // one decimal.
    report.LevelStuck(4, 601, "Gameplay", "");
    EXPECT_EQ(err.str(),
              "quorl-runner: level 3 is stuck: no end after 600.5 s of game time, GameManager SM in "
              "InterstitialEndOfLevel, Player SM in Celebration\n"
              "quorl-runner: level 4 is stuck: no end after 601.0 s of game time, GameManager SM in Gameplay\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace app
