#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// A wall clock that moves only when told: sleeping jumps it to the deadline.
struct FakeWall {
    WallClock::TimePoint now{};
    std::vector<WallClock::TimePoint> sleeps;
    WallClock Clock() {
        return {[this] { return now; },
                [this](WallClock::TimePoint until) {
                    sleeps.push_back(until);
                    now = until;
                }};
    }
};

TEST(FramePacer, HoldsEveryFrameToItsDeadlineFromTheStart) {
    // Work per frame (ms) and whether the frame must wait; at 50 fps every frame has 20 ms.
    struct Case {
        std::chrono::milliseconds work;
        bool sleeps;
        std::chrono::milliseconds end;  // wall time after the frame, from the start
    };
    const Case cases[] = {
        {5ms, true, 20ms},                          // short frames wait for their deadline
        {19ms, true, 40ms}, {25ms, false, 65ms},    // a late frame does not wait ...
        {5ms, true, 80ms},                          // ... and the next one catches up to the same grid
        {0ms, true, 100ms}, {400ms, false, 500ms},  // a stall longer than the lag limit drops the debt ...
        {5ms, true, 520ms},                         // ... and the pace starts again from there
    };
    FakeWall wall;
    FramePacer pacer(1.0 / 50, wall.Clock());
    const auto start = wall.now;
    pacer.Start();
    int frame = 0;
    for (const Case& c : cases) {
        ++frame;
        const size_t sleepsBefore = wall.sleeps.size();
        wall.now += c.work;
        pacer.WaitForFrameEnd();
        EXPECT_EQ(wall.sleeps.size() > sleepsBefore, c.sleeps) << "frame " << frame;
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(wall.now - start), c.end) << "frame " << frame;
    }
}

TEST(FramePacer, SixtyFramesTakeOneSecondWithoutDrift) {
    FakeWall wall;
    FramePacer pacer(1.0f / 60, wall.Clock());  // the float frame time the runner steps with
    const auto start = wall.now;
    pacer.Start();
    for (int i = 0; i < 60 * 600; ++i) pacer.WaitForFrameEnd();
    // Ten minutes of frames end within a microsecond of 600 s of the float frame time.
    const double elapsed = std::chrono::duration<double>(wall.now - start).count();
    EXPECT_NEAR(elapsed, 600.0 * 60 * (1.0f / 60), 1e-6);
    EXPECT_NEAR(elapsed, 600.0, 1e-3);
}

}  // namespace
}  // namespace app
