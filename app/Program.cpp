#include "app/Program.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayRunner.h"
#include "app/TraceWriter.h"

namespace app {

namespace {

std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int signal) {
    gSignal.store(signal);
    gInterrupted.store(true);
}

void StopOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The first Ctrl-C quits the game as a player would; a second one ends the process at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// How long an interrupted run may take to end on its own.
constexpr std::chrono::milliseconds kInterruptGrace{900};

// How often the watchdog looks at the interrupt flag, which a signal handler can only set.
constexpr std::chrono::milliseconds kInterruptPoll{20};

}  // namespace

InterruptWatchdog::InterruptWatchdog(const std::atomic<bool>& interrupted, std::chrono::milliseconds grace,
                                     std::function<void()> end)
    : interrupted_(interrupted), grace_(grace), end_(std::move(end)), thread_([this] { Watch(); }) {}

InterruptWatchdog::~InterruptWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    thread_.join();
}

void InterruptWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    while (!interrupted_.load())
        if (stopped_.wait_for(lock, kInterruptPoll, [this] { return stop_; })) return;
    if (stopped_.wait_for(lock, grace_, [this] { return stop_; })) return;
    end_();
}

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
    // The last save on disk stands: every level end's save reached it before the next level started.
    const InterruptWatchdog watchdog(gInterrupted, kInterruptGrace, [] {
        constexpr char kLine[] =
            "quorl-runner: interrupted in a frame that did not end within a second; the run ends "
            "without its quit save\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
        ::_exit(128 + gSignal.load());
    });
    return RunPlay(*cl.play, env);
}

}  // namespace app
