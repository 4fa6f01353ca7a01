/*
 * Checks when routines hosted by a scene object resume, in which order they do so, and what ends
 * them. Starting a routine runs its body at once up to the first yield; from then on the world's
 * frames drive it. The bodies write to a journal or counter that belongs to the test and is
 * reached through raw pointers, and the test steps frames and compares the result. Because those
 * pointers lead to locals, a routine that is still waiting has to be ended before the locals go
 * out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Waits.h"
#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = Probe::Journal;

class RoutineTest : public ProbeTest {
protected:
    // The base fixture, and with it the world, is built before this initializer runs, so an object
    // can already be made here.
    Probe* host = MakeProbe("host");
};

TEST_F(RoutineTest, EachWaitResumesInItsFrame) {
    struct Case {
        const char* name;
        Wait wait;
        float timeScale;
        int resumedFrame;  // frames of 0.25 s; the routine starts before frame 1; the flag rises in frame 3
    };
    // Each wait for seconds lasts 1 s. At scale 1 a frame adds 0.25 s, so it is over in frame 4;
    // at scale 0.5 a frame adds 0.125 s, so it takes 8. At scale 0 game time stands still and the
    // wait outlasts the 12 frames, while real time still ends in frame 4.
    const Case cases[] = {
        {"next frame", Wait::NextFrame, 1, 1},
        {"end of frame waits for the first frame's end", Wait::EndOfFrame, 1, 1},
        {"scaled seconds", Wait::Seconds, 1, 4},
        {"scaled seconds at half speed", Wait::Seconds, 0.5f, 8},
        {"scaled seconds frozen at time scale 0", Wait::Seconds, 0, -1},
        {"real-time seconds ignore time scale 0", Wait::SecondsRealtime, 0, 4},
        {"until the flag rises", Wait::Until, 1, 3},
        {"while the flag is down", Wait::While, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Time().SetTimeScale(c.timeScale);
        bool flag = false;
        // The world is shared by the cases and its frame count runs on, so expected frames are
        // offsets from this one.
        const int64_t base = world.Time().frameCount;
        std::vector<std::string> seen;
        host->StartRoutine(WaitOnce(&seen, c.wait, &flag, [] { return static_cast<int>(eng::Time::FrameCount()); }));
        EXPECT_EQ(seen, std::vector<std::string>{"before"}) << "the body runs at once up to its first yield";
        for (int frame = 1; frame <= 12; ++frame) {
            // Raised before the step, so a wait that tests the flag sees it within frame 3.
            if (frame == 3) flag = true;
            world.StepFrame(0.25f);
        }
        const std::string expected = c.resumedFrame < 0 ? "" : "resumed " + std::to_string(base + c.resumedFrame);
        EXPECT_EQ(seen.size() > 1 ? seen[1] : "", expected);
        // The frozen case is still waiting here. Left alone, it would resume once a later case
        // lets time run, and write through pointers to this pass's `seen` and `flag`, which are
        // gone by then.
        host->StopAllRoutines();
    }
}

// Frames are counted from `base`.
// The predicates are named before the yield: a lambda that owns something must not be a temporary of the
// `co_yield` (see eng/routine/Coroutine.h).
eng::Coroutine WaitOnShared(std::shared_ptr<bool> flag, eng::CancellationTokenSource* never) {
    // Copies of the shared pointer now sit in the parameter, in this lambda and in the wait that
    // copies the lambda. Each has to be released for the count to fall back to 1.
    auto raised = [flag] { return *flag; };
    co_yield eng::WaitUntil{raised};
    auto lowered = [flag, token = never->Token()] { return !*flag || token.IsCancellationRequested(); };
    co_yield eng::WaitWhile{lowered};
}

// What a predicate captures must live exactly as long as the wait holds it.
TEST_F(RoutineTest, PredicateWaitsReleaseWhatTheyCaptureOnce) {
    auto flag = std::make_shared<bool>(false);
    eng::CancellationTokenSource never;
    host->StartRoutine(WaitOnShared(flag, &never));
    world.StepFrames(2);
    *flag = true;
    // Enough frames for both waits to pass: with the flag up, the second condition is already
    // false when it is first asked.
    world.StepFrames(3);
    EXPECT_EQ(flag.use_count(), 1) << "the routine has ended and holds nothing";
}

eng::Coroutine Inner(Journal* journal, bool yields, int64_t base) {
    journal->push_back("inner starts");
    if (yields) co_yield eng::NextFrame{};
    journal->push_back("inner ends " + std::to_string(eng::Time::FrameCount() - base));
}

eng::Coroutine Outer(Journal* journal, bool innerYields, int64_t base) {
    journal->push_back("outer starts");
    co_yield Inner(journal, innerYields, base);
    journal->push_back("outer goes on " + std::to_string(eng::Time::FrameCount() - base));
    co_yield eng::NextFrame{};
    journal->push_back("outer ends " + std::to_string(eng::Time::FrameCount() - base));
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndItsCallerGoesOnRightAfterIt) {
    struct Case {
        bool innerYields;
        Journal expected;
    };
    // The numbers are frames since the start. An inner routine that never yields ends within the
    // start itself, so the outer goes on in frame 0 and its own wait ends in 1. If the inner waits
    // a frame, both continue in frame 1, with no frame lost between them, and the outer ends in 2.
    const Case cases[] = {
        {false, {"outer starts", "inner starts", "inner ends 0", "outer goes on 0", "outer ends 1"}},
        {true, {"outer starts", "inner starts", "inner ends 1", "outer goes on 1", "outer ends 2"}},
    };
    for (const Case& c : cases) {
        Journal seen;
        host->StartRoutine(Outer(&seen, c.innerYields, world.Time().frameCount));
        world.StepFrames(3);
        EXPECT_EQ(seen, c.expected) << "inner yields: " << c.innerYields;
    }
}

// Counts before yielding, so the start itself already counts as one.
eng::Coroutine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirHostsObjectButNotWithTheComponent) {
    struct Case {
        const char* name;
        std::function<void(Probe&)> act;
        int resumptions;  // two frames before, three after
    };
    // The count is 3 when the action runs: one at the start and one for each of two frames.
    // Routines resume after the update callback, so an action that ends the routine at once leaves
    // 3. Destruction at the end of the frame lets one more through, giving 4, and a disabled
    // component lets all three later frames through, giving 6. Destroying the component, unlike
    // disabling it, does end its routine.
    const Case cases[] = {
        {"component disabled", [](Probe& p) { p.SetEnabled(false); }, 6},
        {"object deactivated", [](Probe& p) { p.gameObject()->SetActive(false); }, 3},
        {"parent deactivated", [&](Probe& p) { p.transform()->parent()->gameObject()->SetActive(false); }, 3},
        {"object destroyed at the end of the frame", [&](Probe& p) { world.Destroy(p.gameObject()); }, 4},
        {"component destroyed at once", [&](Probe& p) { world.DestroyImmediate(&p); }, 3},
        {"all stopped", [&](Probe& p) { p.StopAllRoutines(); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Handle<eng::GameObject> parent = world.CreateObject("parent");
        Probe* p = MakeProbe("p", parent.Get());
        int resumptions = 0;
        p->StartRoutine(CountFrames(&resumptions));
        world.StepFrames(2);
        p->onUpdate = c.act;
        world.StepFrame(1.0f / 60);
        p = nullptr;  // may be gone
        world.StepFrames(2);
        EXPECT_EQ(resumptions, c.resumptions);
        // Takes the probe along where it is still there, and so ends the routine that still counts
        // after its component was disabled, before `resumptions` goes out of scope.
        world.DestroyImmediate(parent.Get());
    }
}

struct Stopper {
    eng::RoutineHandle victim;
    eng::RoutineHandle self;
};

eng::Coroutine StopsAnother(Stopper* s, Journal* journal) {
    co_yield nullptr;
    journal->push_back("stopping the other");
    eng::World::Current().StopRoutine(s->victim);
    co_yield nullptr;
    journal->push_back("stopper goes on");
}

eng::Coroutine Victim(Journal* journal) {
    for (;;) {
        journal->push_back("victim runs");
        co_yield nullptr;
    }
}

eng::Coroutine StopsItself(Stopper* s, Journal* journal) {
    // This yield is needed: the body runs inside StartRoutine, and `s->self` is assigned only
    // after that call returns.
    co_yield nullptr;
    eng::World::Current().StopRoutine(s->self);
    journal->push_back("after stopping itself");  // runs on to the next yield
    co_yield nullptr;
    journal->push_back("must not run");
}

eng::Coroutine DestroysItsHost(eng::Component* host, Journal* journal) {
    co_yield nullptr;
    eng::World::Current().DestroyImmediate(host->gameObject());
    // The host is gone, yet this line still reads `journal` from the coroutine's own frame, so the
    // frame has to outlive the removal until the body next yields.
    journal->push_back("after destroying the host");
    co_yield nullptr;
    journal->push_back("must not run");
}

TEST_F(RoutineTest, ARoutineMayStopAnotherItselfOrDestroyItsOwnHost) {
    Journal seen;
    Stopper s;
    s.victim = host->StartRoutine(Victim(&seen));
    host->StartRoutine(StopsAnother(&s, &seen));
    world.StepFrames(3);
    // The victim started first, so in frame 1 it runs once more before it is stopped; the stopper
    // goes on in frame 2.
    EXPECT_EQ(seen, (Journal{"victim runs", "victim runs", "stopping the other", "stopper goes on"}));

    seen.clear();
    s.self = host->StartRoutine(StopsItself(&s, &seen));
    Probe* doomed = MakeProbe("doomed");
    doomed->StartRoutine(DestroysItsHost(doomed, &seen));
    world.StepFrames(3);
    EXPECT_EQ(seen, (Journal{"after stopping itself", "after destroying the host"}));
    EXPECT_EQ(world.Find("doomed"), nullptr);
    host->StopRoutine(s.self);  // a spent handle does nothing
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothingAndLogs) {
    host->gameObject()->SetActive(false);
    int frames = 0;
    // The returned handle is empty, and the body does not even run up to its first yield, so the
    // count stays 0.
    EXPECT_FALSE(host->StartRoutine(CountFrames(&frames)));
    world.StepFrames(2);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Error, "Routine could not be started because its object 'host' is inactive"), 1);
}

enum class Every { Seconds, SecondsRealtime, Frame };

eng::Coroutine Repeat(Journal* journal, const char* name, Every wait, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
        if (wait == Every::Seconds) co_yield eng::WaitForSeconds{seconds};
        if (wait == Every::SecondsRealtime) co_yield eng::WaitForSecondsRealtime{seconds};
        if (wait == Every::Frame) co_yield eng::NextFrame{};
        journal->push_back(std::to_string(eng::Time::FrameCount()) + " " + name);
    }
}

// Routines due in the same frame resume in the order they started, whichever wait comes due first and however
// long each waited; waits for scaled seconds hold while time is frozen and go on where they were.
TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInStartOrder) {
    Journal seen;
    const int64_t base = world.Time().frameCount;
    host->StartRoutine(Repeat(&seen, "slow", Every::Seconds, 0.75f, 2));
    host->StartRoutine(Repeat(&seen, "tick", Every::Frame, 0, 3));
    host->StartRoutine(Repeat(&seen, "quick", Every::Seconds, 0.25f, 4));
    host->StartRoutine(Repeat(&seen, "real", Every::SecondsRealtime, 0.5f, 2));
    world.StepFrames(4, 0.25f);
    world.Time().SetTimeScale(0);
    world.StepFrames(4, 0.25f);
    world.Time().SetTimeScale(1);
    world.StepFrames(3, 0.25f);
    // Turns absolute frame numbers into offsets from `base`: the number is parsed up to the space,
    // and the rest of the line is kept.
    for (std::string& line : seen) line = std::to_string(std::stoll(line) - base) + line.substr(line.find(' '));
    // Frames 5 to 8 are frozen. The second wait of "slow" begins in frame 3 at 0.75 s of game time
    // and is due at 1.5 s: frame 4 brings 1.0 s, frame 9 1.25 s and frame 10 1.5 s. In frame 3
    // "slow" comes before "tick" and "quick" because it started first, although both have begun
    // newer waits since.
    const Journal expected = {"1 tick", "1 quick", "2 tick",  "2 quick", "2 real", "3 slow",
                              "3 tick", "3 quick", "4 quick", "4 real",  "10 slow"};
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace enginetest
