/*
 * Checks how coroutine tasks start, suspend, resume and end, mostly by letting small bodies write
 * to a journal whose exact order is then compared. A body runs inside the call that made it until
 * its first real wait. A completion source resumes it within the completing call, while frame
 * yields, elapsed delays, posted work and worker results arrive as the test steps frames, so the
 * number of steps decides the expected entries. The last test counts destroyed coroutine locals to
 * show that tearing down a world frees bodies that still wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;

// `input` is taken by value, so the coroutine frame keeps its own task while the body is
// suspended; `journal` is a bare pointer and must outlive the body.
eng::Task<int> Twice(Journal* journal, eng::Task<int> input) {
    journal->push_back("body starts");
    const int v = co_await input;
    journal->push_back("got " + std::to_string(v));
    co_return v * 2;
}

TEST(TaskTest, BodiesRunEagerlyAndAwaitingACompletedTaskGoesOnAtOnce) {
    eng::testing::World world;
    Journal journal;
    // The awaited task is complete before the body starts, so the await does not suspend and 21 *
    // 2 = 42 is ready when the call returns.
    eng::Task<int> done = Twice(&journal, eng::Task<int>::FromResult(21));
    EXPECT_EQ(journal, (Journal{"body starts", "got 21"}));
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(done.Result(), 42);

    eng::TaskCompletionSource<int> source;
    // Here the body stops at its await. `TrySetResult(5)` runs the rest of it before returning,
    // which is why 10 can be read without stepping a frame.
    eng::Task<int> waiting = Twice(&journal, source.GetTask());
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(5));
    EXPECT_FALSE(source.TrySetResult(6)) << "a task completes once";
    EXPECT_TRUE(waiting.IsCompleted()) << "the awaiting body resumes inside the completion, not a frame later";
    EXPECT_EQ(waiting.Result(), 10);
}

eng::Task<std::string> Echo(eng::Task<std::string> input) { co_return co_await input; }

TEST(TaskTest, EveryAwaiterOfOneTaskResumesWithItsValue) {
    eng::testing::World world;
    eng::TaskCompletionSource<std::string> source;
    eng::Task<std::string> first = Echo(source.GetTask());
    eng::Task<std::string> second = Echo(source.GetTask());
    std::string viaCallback;
    // The callback is a third waiter beside the two bodies. No frame is stepped in this test, so
    // all three must be served within `TrySetResult`.
    source.GetTask().OnCompleted([&] { viaCallback = source.GetTask().Result(); });
    source.TrySetResult("answer");
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result(), "answer");
    EXPECT_EQ(second.Result(), "answer");
    EXPECT_EQ(viaCallback, "answer");
    EXPECT_EQ(source.GetTask().Result(), "answer") << "awaiting must not take the value away";
}

// The await gives true when the time ran out and false when the token was cancelled; cancellation
// is an ordinary result here, not an exception. The frame number in the entry lets a case pin when
// the body resumed.
eng::Task<bool> Wait(double seconds, eng::CancellationToken token, Journal* journal) {
    const bool elapsed = co_await eng::Delay{seconds, token};
    journal->push_back((elapsed ? "elapsed at " : "cancelled at ") + std::to_string(eng::Time::FrameCount()));
    co_return elapsed;
}

TEST(TaskTest, DelaysRunOnTheRealTimeClockAndHonourCancellation) {
    struct Case {
        const char* name;
        float timeScale;
        int cancelInFrame;  // 0: never
        std::string expected;
    };
    // A delay of 1 s in steps of 0.25 s is due in frame 4, and a time scale of 0 changes nothing
    // about that. The last row cancels just before the second step.
    const Case cases[] = {
        {"elapses after 1 s of 0.25 s frames", 1, 0, "elapsed at 4"},
        {"time scale 0 does not hold it", 0, 0, "elapsed at 4"},
        {"cancelled before it is due", 1, 2, "cancelled at 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World world;
        world.Time().SetTimeScale(c.timeScale);
        eng::CancellationTokenSource cancel;
        Journal journal;
        eng::Task<bool> wait = Wait(1.0, cancel.Token(), &journal);
        // Six frames go past the due frame 4, so a body resumed twice would leave an extra entry
        // in the journal.
        for (int frame = 1; frame <= 6; ++frame) {
            if (frame == c.cancelInFrame) cancel.Cancel();
            world.StepFrame(0.25f);
        }
        EXPECT_EQ(journal, Journal{c.expected});
        EXPECT_EQ(wait.Result(), c.cancelInFrame == 0);
    }
}

// The callers below drop the returned task, yet the body still resumes: its lifetime does not hang
// on the handle.
eng::Task<> YieldOnce(Journal* journal) {
    journal->push_back("yield at " + std::to_string(eng::Time::FrameCount()));
    co_await eng::YieldFrame{};
    journal->push_back("resumed at " + std::to_string(eng::Time::FrameCount()));
}

using MainThreadTest = ProbeTest;

TEST_F(MainThreadTest, YieldFrameResumesInTheNextFramesPostedWorkWhereverItWasAwaited) {
    Probe* p = MakeProbe("p");
    Journal seen;
    // The yields come from an update, from posted work and from a late update. The frame checks
    // keep the hooks, which run every frame, to one yield each. The yield made in posted work must
    // not resume in the same drain, and the one from frame 3 resumes in frame 4.
    p->onUpdate = [&](Probe&) {
        if (eng::Time::FrameCount() == 1) YieldOnce(&seen);
    };
    p->onLateUpdate = [&](Probe&) {
        if (eng::Time::FrameCount() == 3) YieldOnce(&seen);
    };
    eng::PostToMainThread([&] {
        if (eng::Time::FrameCount() == 1) YieldOnce(&seen);
    });
    world.StepFrames(5);
    EXPECT_EQ(seen,
              (Journal{"yield at 1", "yield at 1", "resumed at 2", "resumed at 2", "yield at 3", "resumed at 4"}));
}

TEST_F(MainThreadTest, WorkPostedDuringTheDrainWaitsAFrameAndAFailureSpoilsNothingElse) {
    Journal seen;
    auto note = [&](const char* what) {
        seen.push_back(what + std::string(" ") + std::to_string(eng::Time::FrameCount()));
    };
    eng::PostToMainThread([&] {
        note("first");
        eng::PostToMainThread([&] { note("posted by the first"); });
    });
    // The throwing job sits between two good ones: the one behind it must still run in frame 1,
    // and the exception must show up as a single logged error.
    eng::PostToMainThread([] { throw std::runtime_error("broken"); });
    eng::PostToMainThread([&] { note("after the failure"); });
    world.StepFrames(2);
    EXPECT_EQ(seen, (Journal{"first 1", "after the failure 1", "posted by the first 2"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Main-thread work stopped by an exception: broken"), 1);
}

eng::Task<std::string> OffTheMainThread(std::thread::id* continuedOn, bool fail) {
    // A throw in the job comes out of this await. The lines after it are then skipped,
    // `continuedOn` stays unset and the task ends faulted, so `Result()` throws the same kind of
    // exception.
    const int value = co_await eng::RunOnWorker<int>([fail] {
        if (fail) throw std::runtime_error("worker failed");
        return 7;
    });
    *continuedOn = std::this_thread::get_id();
    co_return std::to_string(value);
}

TEST_F(MainThreadTest, WorkerResultsCompleteOnTheMainThread) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing job" : "good job");
        std::thread::id continuedOn;
        eng::Task<std::string> task = OffTheMainThread(&continuedOn, fail);
        // Frames until the worker's result is in; yielding lets the worker run, with a cap against a hang.
        for (int frames = 0; !task.IsCompleted() && frames < 10'000'000; ++frames) {
            std::this_thread::yield();
            world.StepFrame(1.0f / 60);
        }
        ASSERT_TRUE(task.IsCompleted());
        if (fail) {
            EXPECT_TRUE(task.IsFaulted());
            EXPECT_THROW(task.Result(), std::runtime_error);
        } else {
            EXPECT_EQ(task.Result(), "7");
            // The thread that steps the world counts as the main thread, so the body must have
            // continued on the test's own thread.
            EXPECT_EQ(continuedOn, std::this_thread::get_id());
        }
    }
}

// Counts frames that are freed: each waiting body below holds one.
struct FrameSentinel {
    // A local of this type is destroyed when its coroutine ends or its frame is destroyed while
    // suspended; either way the counter goes up by one.
    int* freed;
    ~FrameSentinel() { ++*freed; }
};

eng::Task<> WaitForever(int* freed, eng::Task<> never) {
    FrameSentinel sentinel{freed};
    co_await never;
}
eng::Task<> WaitLong(int* freed) {
    FrameSentinel sentinel{freed};
    co_await eng::Delay{1e6};
}
// One step resumes the first yield; the second keeps the body suspended when the world goes away.
eng::Task<> WaitAFrame(int* freed) {
    FrameSentinel sentinel{freed};
    co_await eng::YieldFrame{};
    co_await eng::YieldFrame{};
}
eng::Task<> WaitOnAWaiter(int* freed, eng::Task<> never) {
    FrameSentinel sentinel{freed};
    co_await WaitForever(freed, std::move(never));
}
// The job holds until `release`, so its result cannot reach the main thread before the world goes away.
eng::Task<> WaitOnWorker(int* freed, std::atomic<bool>* release) {
    FrameSentinel sentinel{freed};
    // The loop ends only through `release`. If the flag were not set before teardown, joining the
    // worker would wait for ever.
    co_await eng::RunOnWorker<void>([release] {
        while (!release->load()) std::this_thread::yield();
    });
}
eng::Coroutine RoutineForever(int* freed) {
    FrameSentinel sentinel{freed};
    for (;;) co_yield nullptr;
}

TEST(TaskTest, AWorldGoingAwayFreesEverySuspendedBody) {
    // The sentinels write to `freed` and the job reads `release` during teardown, so these are
    // declared outside the block that holds the world.
    int freed = 0;
    eng::TaskCompletionSource<> never;
    Probe::Journal journal;
    std::atomic<bool> release{false};
    {
        eng::testing::World world;
        WaitForever(&freed, never.GetTask());
        WaitLong(&freed);
        WaitAFrame(&freed);
        WaitOnAWaiter(&freed, never.GetTask());
        WaitOnWorker(&freed, &release);
        world.CreateObject("host")->AddComponent<Probe>(&journal, "host")->StartRoutine(RoutineForever(&freed));
        world.StepFrame(1.0f / 60);
        // No body may have ended yet; otherwise the final count would also include bodies that
        // simply finished.
        EXPECT_EQ(freed, 0);
        release = true;  // the world joins its workers first, then frees the bodies
    }
    EXPECT_EQ(freed, 7);  // WaitOnAWaiter holds two bodies
}

}  // namespace
}  // namespace enginetest
