#include <gtest/gtest.h>

#include <sstream>

#include "app/ConsoleReport.h"

namespace app {
namespace {

using namespace std::chrono_literals;

TEST(ConsoleReport, DrawsTheProgressBarOnATerminalOnly) {
    for (bool terminal : {false, true}) {
        std::ostringstream out, err;
        ConsoleReport report(out, err, terminal, 10.0, std::nullopt);
        const ConsoleReport::TimePoint t0{};
        report.Progress(2.5, 0, t0);
        report.Progress(3.0, 0, t0 + 50ms);  // too soon to redraw
        report.LevelEnded(1, true);
        report.Progress(5.0, 1, t0 + 60ms);  // the level line cleared the bar: drawn again at once
        report.LogLine("[warning] something");
        report.LevelEnded(2, false);
        report.Summary("time is up", 10.0, 600, 1, 1, 0.25);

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
            EXPECT_EQ(text,
                      "level 1 won\nlevel 2 lost\ntime is up: 10.00 s of game time in 600 frames, levels won 1, "
                      "lost 1, 0.25 s of wall time\n");
            continue;
        }
        EXPECT_NE(text.find("\r[#######.......................]  25%  2.5 s of 10.0 s, 0 levels"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("3.0 s"), std::string::npos) << "redrawn too soon";
        EXPECT_NE(text.find("\r[###############...............]  50%  5.0 s of 10.0 s, 1 level"), std::string::npos)
            << text;
        // A line printed over the bar starts on a cleared line.
        EXPECT_NE(text.find("\rlevel 1 won\n"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace app
