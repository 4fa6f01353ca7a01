#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayRunner.h"

namespace app {

// What `quorl-runner play` ended with, run in the test's process.
struct InProcessRun {
    int exitCode = -1;
    std::string out, err;
};

// `quorl-runner play <args>` in the test's process, with a wall clock that moves only when the runner sleeps, so a
// paced or fast run takes no wall time of the test's.
inline InProcessRun PlayInProcess(std::vector<std::string> args) {
    args.insert(args.begin(), "play");
    const CommandLine cl = ParseCommandLine(args);
    InProcessRun run;
    if (!cl.play) {
        run.err = cl.err;
        return run;
    }
    std::ostringstream out, err;
    PlayEnvironment env;
    env.out = &out;
    env.err = &err;
    WallClock::TimePoint now{};
    env.clock = {[&] { return now; }, [&](WallClock::TimePoint until) { now = std::max(now, until); }};
    run.exitCode = RunPlay(*cl.play, env);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace app
