#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/World.h"
#include "eng/routine/RoutineRunner.h"
#include "engine/routine/Waits.h"
#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;

// The owner's clocks: steps of 0.25 s of unscaled time with the game's time frozen (time scale 0).
TEST(RoutineRunner, EachWaitResumesAtTheOwnersFirstStepPastIt) {
    struct Case {
        const char* name;
        Wait wait;
        std::vector<int> resumes;  // the steps at which the owner resumes its routines
        int resumedStep;           // the flag rises at step 3; -1: never
    };
    const std::vector<int> everyStep = {1, 2, 3, 4, 5, 6, 7, 8};
    const Case cases[] = {
        {"next frame", Wait::NextFrame, everyStep, 1},
        {"next frame, the owner busy meanwhile", Wait::NextFrame, {5, 6}, 5},
        {"real-time seconds run on at time scale 0", Wait::SecondsRealtime, everyStep, 4},
        {"real-time seconds, resumed only when the owner looks", Wait::SecondsRealtime, {2, 6}, 6},
        {"scaled seconds frozen at time scale 0", Wait::Seconds, everyStep, -1},
        {"until the flag rises", Wait::Until, everyStep, 3},
        {"end of frame: at the end of the next step", Wait::EndOfFrame, everyStep, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TimeState time;
        bool flag = false;
        Journal seen;
        eng::RoutineRunner runner;
        const eng::RoutineHandle routine =
            runner.Start(time, WaitOnce(&seen, c.wait, &flag, [&time] { return static_cast<int>(time.frameCount); }));
        EXPECT_EQ(seen, Journal{"before"}) << "the body runs at once up to its first yield";
        for (int step = 1; step <= 8; ++step) {
            time.frameCount = step;
            time.unscaledTime = 0.25 * step;
            if (step == 3) flag = true;
            if (std::find(c.resumes.begin(), c.resumes.end(), step) != c.resumes.end()) runner.Resume(time);
        }
        EXPECT_EQ(seen.size() > 1 ? seen[1] : "", c.resumedStep < 0 ? "" : "resumed " + std::to_string(c.resumedStep));
        EXPECT_EQ(runner.Running(routine), c.resumedStep < 0);
    }
}

eng::Coroutine Count(Journal* journal, std::string name) {
    for (int i = 0;; ++i) {
        journal->push_back(name + " " + std::to_string(i));
        co_yield nullptr;
    }
}

eng::Coroutine Outer(Journal* journal) {
    journal->push_back("outer starts");
    co_yield Count(journal, "inner");
}

// A runner's routines belong to no object: the world's frames neither resume nor end them, their owner does.
TEST_F(ProbeTest, ARunnersRoutinesRunOnlyAtItsOwnersStepAndEndOnlyWhenStopped) {
    Journal seen;
    eng::RoutineRunner runner;
    const eng::RoutineHandle outer = runner.Start(world.Time(), Outer(&seen));
    const eng::RoutineHandle other = runner.Start(world.Time(), Count(&seen, "other"));
    EXPECT_EQ(seen, (Journal{"outer starts", "inner 0", "other 0"}));
    // A scene object's routine beside them, run by the world's frames until its object goes (at the first frame's
    // end); those frames leave the runner's alone.
    Probe* probe = MakeProbe("host");
    probe->StartRoutine(Count(&seen, "hosted"));
    world.Destroy(probe->gameObject());
    world.StepFrames(3);
    EXPECT_EQ(seen, (Journal{"outer starts", "inner 0", "other 0", "hosted 0", "hosted 1"}));
    EXPECT_TRUE(runner.Running(outer));

    runner.Resume(world.Time());
    EXPECT_EQ(seen, (Journal{"outer starts", "inner 0", "other 0", "hosted 0", "hosted 1", "inner 1", "other 1"}));
    // Stopping a routine stops the nested one it waits for; the other goes on.
    runner.Stop(outer);
    world.StepFrame(0.1f);
    runner.Resume(world.Time());
    EXPECT_FALSE(runner.Running(outer));
    EXPECT_TRUE(runner.Running(other));
    EXPECT_EQ(seen.back(), "other 2");
    EXPECT_FALSE(runner.Running(eng::RoutineHandle{})) << "a handle of nothing runs nothing";
}

}  // namespace
}  // namespace enginetest
