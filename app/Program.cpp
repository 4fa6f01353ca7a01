#include "app/Program.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayRunner.h"
#include "app/TraceWriter.h"

namespace app {

namespace {

std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int) { gInterrupted.store(true); }

void StopOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The first Ctrl-C quits the game as a player would; a second one ends the process at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine cl = ParseCommandLine(args);
    std::cout << cl.out;
    std::cerr << cl.err;
    if (!cl.play) return cl.exitCode;

    PlayEnvironment env;
    // The progress bar goes where the console's lines go: standard error when the trace takes standard output.
    const bool traceToOut = cl.play->trace && *cl.play->trace == kTraceToStandardOutput;
    env.terminal = isatty(traceToOut ? STDERR_FILENO : STDOUT_FILENO) == 1;
    env.interrupted = &gInterrupted;
    StopOnInterrupt();
    return RunPlay(*cl.play, env);
}

}  // namespace app
