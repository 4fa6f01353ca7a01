#include "app/FramePacer.h"

#include <thread>

namespace app {

WallClock WallClock::System() {
    return {[] { return std::chrono::steady_clock::now(); },
            [](TimePoint deadline) { std::this_thread::sleep_until(deadline); }};
}

FramePacer::FramePacer(double frameSeconds, WallClock clock) : frameSeconds_(frameSeconds), clock_(std::move(clock)) {}

void FramePacer::Start() {
    start_ = clock_.now();
    frames_ = 0;
}

void FramePacer::WaitForFrameEnd() {
    ++frames_;
    // Each deadline is computed from the start, so rounding never accumulates into drift.
    const auto deadline = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(static_cast<double>(frames_) * frameSeconds_));
    const auto now = clock_.now();
    if (now < deadline) {
        clock_.sleepUntil(deadline);
        return;
    }
    if (std::chrono::duration<double>(now - deadline).count() > kMaxLagSeconds) {
        // After a stall (a suspended process, a slow disk) the game goes on at its pace from here.
        start_ = now;
        frames_ = 0;
    }
}

}  // namespace app
