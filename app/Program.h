#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

/// The `quorl-runner` program: reads the command line, runs, returns the exit code.
int RunProgram(int argc, char** argv);

/// Ends a run that an interrupt did not end: once `interrupted` is set, the run has `grace` of wall time to end as
/// a player's quit would (the frame under way, then the save); a frame that never ends would otherwise hold the
/// process for good, so `end` is called then, on the watchdog's own thread. Destroying the watchdog means the run
/// has ended.
class InterruptWatchdog {
public:
    InterruptWatchdog(const std::atomic<bool>& interrupted, std::chrono::milliseconds grace, std::function<void()> end);
    ~InterruptWatchdog();
    InterruptWatchdog(const InterruptWatchdog&) = delete;
    InterruptWatchdog& operator=(const InterruptWatchdog&) = delete;

private:
    void Watch();

    const std::atomic<bool>& interrupted_;
    const std::chrono::milliseconds grace_;
    const std::function<void()> end_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace app
