#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/Program.h"

namespace app {
namespace {

// Whether the watchdog ended the run, told across its thread.
struct Ended {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    void End() {
        std::lock_guard lock(mutex);
        ended = true;
        changed.notify_all();
    }
    bool WaitFor(std::chrono::seconds limit) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [this] { return ended; });
    }
};

TEST(InterruptWatchdog, AnInterruptedRunThatDoesNotEndIsEndedAfterTheGrace) {
    std::atomic<bool> interrupted{false};
    Ended ended;
    const InterruptWatchdog watchdog(interrupted, std::chrono::milliseconds(0), [&] { ended.End(); });
    // A frame that never ends: the run itself never looks at the flag again.
    interrupted = true;
    EXPECT_TRUE(ended.WaitFor(std::chrono::seconds(30)));
}

TEST(InterruptWatchdog, ARunThatEndsOnItsOwnIsLeftAlone) {
    std::atomic<bool> interrupted{false};
    Ended ended;
    {
        const InterruptWatchdog watchdog(interrupted, std::chrono::hours(1), [&] { ended.End(); });
        interrupted = true;
    }  // the run ended within its grace
    EXPECT_FALSE(ended.ended);
    interrupted = false;
    {
        const InterruptWatchdog watchdog(interrupted, std::chrono::milliseconds(0), [&] { ended.End(); });
    }  // never interrupted
    EXPECT_FALSE(ended.ended);
}

}  // namespace
}  // namespace app
