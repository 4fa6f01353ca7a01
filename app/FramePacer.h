#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace app {

/// The machine's time as the runner sees it: injectable, so paced runs are tested without waiting.
struct WallClock {
    using TimePoint = std::chrono::steady_clock::time_point;
    std::function<TimePoint()> now;
    std::function<void(TimePoint)> sleepUntil;

    /// The steady clock and a real sleep.
    static WallClock System();
};

/// Holds frames of `frameSeconds` to the wall clock: frame k ends no earlier than start + k × frameSeconds.
class FramePacer {
public:
    /// A frame that ends this late gives up the debt instead of running the next frames back to back.
    static constexpr double kMaxLagSeconds = 0.25;

    FramePacer(double frameSeconds, WallClock clock);

    /// Starts counting frames from now.
    void Start();
    /// Called after each frame: sleeps until that frame's deadline.
    void WaitForFrameEnd();

private:
    double frameSeconds_;
    WallClock clock_;
    WallClock::TimePoint start_{};
    int64_t frames_ = 0;
};

}  // namespace app
