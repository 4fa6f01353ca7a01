/*
 * Steps routines, tweens and waits frame by frame and checks on which frame each thing happens. A
 * routine runs a chain of steps: its start advances the first one at once, each world frame then
 * gives one advance, and a step that answers false is followed by the next step a frame later. The
 * fixture offers a world, a host component and a journal that steps write to. The tween and
 * utility tests leave out the routine and call MoveNext by hand.
 */
#include "meta/runtime/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/testing/AllocationCount.h"
#include "eng/testing/TestWorld.h"
#include "meta/runtime/Tween.h"
#include "meta/runtime/Utility.h"

namespace {

// A quarter second has an exact float value, so sums such as 0.25 + 0.25 = 0.5 carry no rounding
// error and the expected frame numbers are firm.
constexpr float kFrame = 0.25f;

class Host final : public eng::Component {};

struct RoutineRun : ::testing::Test {
    RoutineRun() { host = world.CreateObject("Host")->AddComponent<Host>(); }

    // A step that notes its name and frame at every advance and goes on for `frames` advances in all.
    meta::StepPtr Noting(std::string name, int frames) {
        // The countdown lives in the step's own copy of the lambda. With 3 frames the advances
        // answer true, true, false, and the last one is noted too.
        return meta::MakeStep([this, name, left = frames]() mutable {
            journal.push_back(name + std::to_string(eng::Time::FrameCount()));
            return --left > 0;
        });
    }

    eng::testing::World world;
    Host* host = nullptr;
    std::vector<std::string> journal;
};

TEST_F(RoutineRun, EachStepBeginsOnTheFrameAfterTheOneBeforeEndsAndTheRoutineThenCompletes) {
    meta::Routine routine(Noting("A", 3), Noting("B", 2));
    routine.Start(host);
    EXPECT_EQ(journal, (std::vector<std::string>{"A0"}));  // the first step is advanced at the start

    world.StepFrames(3, kFrame);
    // A ends with its third advance on frame 2, and B waits until frame 3 instead of starting in
    // the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"A0", "A1", "A2", "B3"}));
    EXPECT_FALSE(routine.IsCompleted());

    world.StepFrame(kFrame);
    EXPECT_EQ(journal.back(), "B4");
    EXPECT_TRUE(routine.IsCompleted());
    EXPECT_FALSE(routine.IsRunning());
    world.StepFrames(3, kFrame);
    // Three advances of A and two of B; a completed routine is not advanced again.
    EXPECT_EQ(journal.size(), 5u);
}

TEST(RoutineIf, EndsOnTheFirstFrameItsConditionHolds) {
    struct Case {
        int trueFromFrame;
        int64_t nextStepFrame;
    };
    // A condition that already holds at the start ends the step on frame 0, so the next step runs
    // on frame 1; one that holds from frame 3 gives frame 4.
    for (const Case c : {Case{0, 1}, Case{3, 4}}) {
        // A new world per case, so that the frame count begins at 0 each time.
        eng::testing::World fresh;
        Host* own = fresh.CreateObject("Host")->AddComponent<Host>();
        int64_t thenFrame = -1;
        // The Routine object is a temporary that is gone after this statement, yet its run has to
        // go on in the following frames.
        meta::Routine()
            .If([&] { return eng::Time::FrameCount() >= c.trueFromFrame; })
            .Then([&] { thenFrame = eng::Time::FrameCount(); })
            .Start(own);
        fresh.StepFrames(6, kFrame);
        EXPECT_EQ(thenFrame, c.nextStepFrame) << "condition true from frame " << c.trueFromFrame;
    }
}

TEST_F(RoutineRun, AnEmptyRoutineStartedDoesNothingAndCompletesAtOnce) {
    meta::Routine onHost;
    onHost.Start(host);
    // Checked before a frame is stepped: with no step to advance, completion happens inside Start.
    EXPECT_TRUE(onHost.IsCompleted());
    EXPECT_FALSE(onHost.IsRunning());

    meta::Routine shared;
    shared.Start();
    EXPECT_TRUE(shared.IsCompleted());
    world.StepFrames(2, kFrame);
}

TEST_F(RoutineRun, StopEndsTheRunAndMarksItCompleted) {
    int frames = 0;
    meta::Routine routine;
    routine.While([] { return true; }, [&] { ++frames; }).Start();
    world.StepFrames(3, kFrame);
    // One advance at the start and one for each of the three frames.
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(routine.IsRunning());

    routine.Stop();
    world.StepFrames(3, kFrame);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(routine.IsCompleted());
    EXPECT_FALSE(routine.IsRunning());

    // Starting again runs the same steps on; a second start while running never doubles the advances.
    routine.Start();
    routine.Start(host);
    world.StepFrames(2, kFrame);
    // Each of the two starts advances the loop once, and the two frames add one each: 4 + 2 + 2 =
    // 8. Two runs side by side would give 10.
    EXPECT_EQ(frames, 4 + 2 + 2);
}

TEST_F(RoutineRun, ARoutineStopsWithItsDestroyedHostAndStoppingItLaterIsHarmless) {
    int frames = 0;
    meta::Routine routine;
    routine.While([] { return true; }, [&] { ++frames; }).Start(host);
    world.StepFrame(kFrame);
    world.DestroyImmediate(host->gameObject());
    world.StepFrames(3, kFrame);
    EXPECT_EQ(frames, 2);
    // Losing the host ends the run without completing it, so neither flag is set. Code that waits
    // for IsCompleted alone would wait on until Stop is called.
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(routine.IsCompleted());

    routine.Stop();
    EXPECT_TRUE(routine.IsCompleted());
}

TEST_F(RoutineRun, RoutinesWithoutAHostShareOneRunnerPerWorldThatOutlivesSceneLoads) {
    eng::Component* runner = meta::Routine::SharedRunner();
    int frames = 0;
    meta::Routine().Delay(0.5f).Then([&] { ++frames; }).Start();
    meta::Routine().Then([&] { ++frames; }).Start();
    EXPECT_EQ(meta::Routine::SharedRunner(), runner);
    // The runner sits in the persistent scene, so unloading an ordinary scene does not take its
    // routines along.
    EXPECT_EQ(runner->gameObject()->scene(), world.PersistentScene());
    world.StepFrames(4, kFrame);
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineRun, ResetOnlyLogs) {
    meta::Routine routine(Noting("A", 1));
    routine.Reset();
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Resetting a Routine is not supported."), 1);
}

// Notes when it runs; waits half a second of game time, then a nested routine a frame long.
eng::Coroutine Nested(std::vector<std::string>* journal) {
    journal->push_back("nested " + std::to_string(eng::Time::FrameCount()));
    // Waits one frame: "nested" is noted on frame 2 and "nested end" on frame 3.
    co_yield nullptr;
    journal->push_back("nested end " + std::to_string(eng::Time::FrameCount()));
}
eng::Coroutine Body(std::vector<std::string>* journal) {
    journal->push_back("body " + std::to_string(eng::Time::FrameCount()));
    // Half a second is two frames of 0.25, so the body goes on at frame 2.
    co_yield eng::WaitForSeconds{0.5f};
    journal->push_back("waited " + std::to_string(eng::Time::FrameCount()));
    // The nested routine begins in this same frame, and the body resumes in the frame in which it
    // ends, 3.
    co_yield Nested(journal);
    journal->push_back("body end " + std::to_string(eng::Time::FrameCount()));
}

TEST_F(RoutineRun, AnEngineRoutineRunsAsAStepWithItsWaitsAndNestedRoutines) {
    meta::Routine routine;
    // The engine routine keeps the pointer while it is suspended, so the journal has to outlive
    // the run.
    routine.Then(Body(&journal)).Then([this] { journal.push_back("next " + std::to_string(eng::Time::FrameCount())); });
    routine.Start(host);
    world.StepFrames(6, kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"body 0", "waited 2", "nested 2", "nested end 3", "body end 3", "next 4"}));
    EXPECT_TRUE(routine.IsCompleted());
}

TEST_F(RoutineRun, ARunningRoutineAllocatesNothingPerFrame) {
    float value = 0;
    meta::Routine routine;
    routine.Delay(1)
        .Then(meta::Utility::Parallel(
            meta::Tween::Interpolate<float>(0, 1, 2, &meta::Tween::LerpUnclamped<float>,
                                            meta::Tween::Ease(eng::Ease::OutBack), [&](const float& v) { value = v; }),
            meta::Utility::Delay(1)))
        .While([&] { return value < 2; }, [&] { value += 0.0f; })
        .Start(host);
    // The 22 frames cover 5.5 s, enough for the delay, the 2 s tween and the loop after it. The
    // tween leaves the value at 1, below 2, so the loop is still running at the end.
    world.StepFrames(2, kFrame);  // past the first frames of the world
    // Taking the difference leaves out what building and starting the routine allocated.
    const long long before = eng::testing::AllocationCount();
    world.StepFrames(20, kFrame);
    EXPECT_EQ(eng::testing::AllocationCount() - before, 0);
    EXPECT_TRUE(routine.IsRunning());
}

TEST(TweenInterpolate, HandsTheEasedValueEachFrameThenTheEndValue) {
    struct Case {
        const char* name;
        float duration;
        bool useTimeScale;
        float timeScale;
        std::vector<float> values;
    };
    // The first advance hands out the start value; with frames of 0.25 over 1 s the next ones are
    // 2.5, 5, 7.5 and 10. At scale 0 scaled time stands still, so all six frames give 0 and the
    // step never ends.
    const Case cases[] = {
        {"duration 0 calls once with the end value", 0, true, 1, {10}},
        {"scaled frames", 1, true, 1, {0, 2.5f, 5, 7.5f, 10}},
        {"scaled time stops at scale 0", 1, true, 0, {0, 0, 0, 0, 0, 0}},
        {"unscaled time runs at scale 0", 1, false, 0, {0, 2.5f, 5, 7.5f, 10}},
    };
    for (const Case& c : cases) {
        eng::testing::World world;
        world.Time().SetTimeScale(c.timeScale);
        std::vector<float> seen;
        // The easing returns its input, so the values seen are plain fractions of the way from 0
        // to 10.
        meta::StepPtr step = meta::Tween::Interpolate<float>(
            0, 10, c.duration, &meta::Tween::LerpUnclamped<float>, [](float t) { return t; },
            [&](const float& v) { seen.push_back(v); }, c.useTimeScale);
        for (int frame = 0; frame < 6; ++frame) {
            world.StepFrame(kFrame);
            if (!step->MoveNext()) break;
        }
        EXPECT_EQ(seen, c.values) << c.name;
    }
}

TEST(TweenInterpolate, MovesVectorsAndAStepMissingAFunctionEndsWithAnError) {
    eng::testing::World world;
    eng::Vector3 at;
    meta::StepPtr move = meta::Tween::Interpolate<eng::Vector3>(
        {0, 0, 0}, {4, 0, 8}, 0, &meta::Tween::LerpUnclamped<eng::Vector3>, [](float t) { return t; },
        [&](const eng::Vector3& v) { at = v; });
    // With duration 0 the first advance sets the end value and ends the step.
    EXPECT_FALSE(move->MoveNext());
    EXPECT_EQ(at.x, 4);
    EXPECT_EQ(at.z, 8);

    meta::StepPtr broken =
        meta::Tween::Interpolate<float>(0, 1, 1, &meta::Tween::LerpUnclamped<float>, nullptr, [](const float&) {});
    // The missing easing is found when the step is advanced: it logs one error and ends, so a
    // routine can go on to its next step.
    EXPECT_FALSE(broken->MoveNext());
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Error,
                        "Tween::Interpolate needs an interpolation, an easing and an action; the step is skipped"),
        1);
}

TEST(UtilitySteps, ParallelEndsOnTheFrameAfterAFrameInWhichNoneWentOn) {
    eng::testing::World world;
    int aCalls = 0, bCalls = 0;
    meta::StepPtr parallel = meta::Utility::Parallel(meta::MakeStep([&] { return ++aCalls < 2; }),
                                                     meta::MakeStep([&] { return ++bCalls < 4; }));
    int advances = 0;
    while (parallel->MoveNext()) ++advances;
    // B goes on for three advances and ends in its fourth: that fourth advance is the one where none went on.
    EXPECT_EQ(advances, 4);
    EXPECT_EQ(bCalls, 4);
    EXPECT_EQ(aCalls, 2);  // an ended step answers false without asking its callable again
    EXPECT_FALSE(parallel->MoveNext());

    meta::StepPtr none = meta::Utility::Parallel(std::vector<meta::StepPtr>{});
    // With no steps at all the first advance is already one in which none went on, so the end
    // comes with the second.
    EXPECT_TRUE(none->MoveNext());
    EXPECT_FALSE(none->MoveNext());
}

TEST(UtilitySteps, DelayCountsScaledTime) {
    struct Case {
        float seconds;
        float timeScale;
        int advancesBeforeEnd;  // -1: still waiting after 10 frames
    };
    // The first advance finds nothing elapsed yet, so 0.5 s takes two waiting advances at scale 1
    // and four at scale 0.5, where a frame counts 0.125 s. Zero and negative times end at the
    // first advance.
    for (const Case c : {Case{0, 1, 0}, Case{-1, 1, 0}, Case{0.5f, 1, 2}, Case{0.5f, 0.5f, 4}, Case{0.5f, 0, -1}}) {
        eng::testing::World world;
        world.Time().SetTimeScale(c.timeScale);
        meta::StepPtr delay = meta::Utility::Delay(c.seconds);
        int advances = 0;
        for (; advances < 10; ++advances) {
            world.StepFrame(kFrame);
            if (!delay->MoveNext()) break;
        }
        // Reaching the limit of 10 is turned into -1, the table's mark for a wait that did not
        // end.
        EXPECT_EQ(advances == 10 ? -1 : advances, c.advancesBeforeEnd) << c.seconds << " s at scale " << c.timeScale;
    }
}

}  // namespace
