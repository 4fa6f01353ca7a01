/*
 * Drives a small world frame by frame and compares what its probes wrote down with an exact
 * expected order. Probes append "tag.Callback" entries to one shared journal, and hooks set on
 * them act from inside a callback: they hide, enable, destroy or create objects while the world is
 * in the middle of a pass. `Take()` hands over the entries so far and empties the journal, so
 * where it is called decides which span of frames an expectation covers. Table-driven tests reuse
 * one world for all their cases, so each case destroys its objects before the next begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = Probe::Journal;

// The step has to equal `kFrame`: the expected journals hold exactly one `OnFixedUpdate` per probe
// and frame, and changing one of the two values alone would give frames with no step or several.
// 0.25 is exact in binary floating point, so adding frames up brings no rounding.
eng::WorldSettings QuarterSecondSteps() {
    eng::WorldSettings s = eng::testing::TestSettings();
    s.fixedDeltaTime = 0.25f;  // one physics step per frame of 0.25 s
    return s;
}
constexpr float kFrame = 0.25f;

// Both notes fall in the same frame: the first wait ends in the routine phase of the next frame,
// the second at the end of that one. The journal is held by pointer across the waits, so it must
// outlive the routine.
eng::Coroutine NoteNextFrameThenAtEndOfFrame(Journal* journal) {
    co_yield eng::NextFrame{};
    journal->push_back("routine");
    co_yield eng::WaitForEndOfFrame{};
    journal->push_back("end of frame");
}

// Started after a frame's physics steps are over, this resumes in the next frame, behind that
// frame's `OnFixedUpdate` entries and ahead of its `OnUpdate`.
eng::Coroutine NoteAfterPhysicsStep(Journal* journal) {
    co_yield eng::WaitForFixedUpdate{};
    journal->push_back("physics wait");
}

// A delay of 0 still suspends. Started from a late callback, it is due in the following frame,
// after posted work, instead of writing its entry at once.
eng::Task<> NoteAfterDelay(Journal* journal) {
    co_await eng::Delay{0};
    journal->push_back("delay");
}

// The settings go through the base constructor, so the world already has the quarter-second step
// when a test body begins.
class FrameOrderTest : public ProbeTest {
protected:
    FrameOrderTest() : ProbeTest(QuarterSecondSteps()) {}
};

// Three frames are stepped: frame 1 builds the scene, frame 2 arms one piece of work for each
// phase from its late callback, and frame 3 is where all of it comes due. The journal of frames 2
// and 3 is compared as one list, so work that runs a frame early shows up as well.
TEST_F(FrameOrderTest, EveryPhaseRunsInItsPlaceWithinOneFrame) {
    Probe* a = nullptr;
    world.RegisterScene("Main", [&](eng::Scene& scene) {
        a = MakeProbe(scene, "a");
        MakeProbe(scene, "b");
    });
    // The tween is still running in frame 3 and its callback comes in each frame, so the check on
    // the frame count keeps it to a single entry, in the frame under test.
    eng::Tweens::Value(0, 1, 10, [&](float) {
        if (eng::Time::FrameCount() == 3) journal.push_back("tweens");
    });
    // The load is only asked for here; the builder runs inside the next `StepFrame`. Until then
    // `a` is null, which is why its hooks are set after that step.
    world.LoadScene(0);
    world.StepFrame(kFrame);  // creates the scene
    a->journalFrames = true;
    a->onFixedUpdate = [](Probe& p) { p.Note("touches " + std::to_string(eng::Input::touchCount())); };
    // Setting up in the late phase matters: the update, routine and physics phases of frame 2 have
    // passed, so nothing armed here can run before frame 3.
    a->onLateUpdate = [&](Probe& p) {
        a->onLateUpdate = nullptr;
        // The request comes during the update of frame 3, yet b's `OnDisable` and `OnDestroy` are
        // expected after the end-of-frame waits. That distance is what shows `Destroy` to be
        // deferred.
        a->onUpdate = [&](Probe&) { world.Destroy(world.Find("b")); };
        p.StartRoutine(NoteNextFrameThenAtEndOfFrame(&journal));
        p.StartRoutine(NoteAfterPhysicsStep(&journal));
        eng::PostToMainThread([&] { journal.push_back("posted"); });
        NoteAfterDelay(&journal);
        // Made outside a scene build, c gets `OnCreate` and `OnEnable` at once, within frame 2.
        // Its `OnStart` waits for frame 3.
        Probe* c = MakeProbe("c");
        c->onStart = [](Probe& q) { q.Note("touches " + std::to_string(eng::Input::touchCount())); };
        // The tap belongs to the next frame's input. In frame 3 c's start still counts 0 touches
        // and a's physics step counts 1, which places the reading of input between the two.
        world.Input().Tap({10, 10});
    };
    // Drops the creation and start entries of frame 1, so the expected list can begin with frame
    // 2.
    Take();
    world.StepFrame(kFrame);
    world.StepFrame(kFrame);
    const Journal expected = {
        // the frame before: the late callback sets everything up
        "a.OnFixedUpdate", "a.touches 0", "a.OnUpdate", "a.OnLateUpdate", "c.OnCreate", "c.OnEnable",
        // the frame under test
        "c.OnStart", "c.touches 0",        // pending starts, before input is read
        "a.OnFixedUpdate", "a.touches 1",  // physics steps see this frame's input
        "physics wait",                    // waits for a physics step resume after it
        "a.OnUpdate",                      // every frame callback
        "routine",                         // then the routines
        "posted",                          // then posted main-thread work
        "delay",                           // and due delays
        "tweens",                          // tweens and delayed calls
        "a.OnLateUpdate",                  // late callbacks
        "end of frame",                    // end-of-frame waits
        "b.OnDisable", "b.OnDestroy",      // deferred destruction last
    };
    EXPECT_EQ(Take(), expected);
}

TEST_F(FrameOrderTest, SceneBuiltAtTheScenePhaseStartsInThatFrame) {
    // `journalFrames` is set within the builder, before any callback has run, so the first frame's
    // own callbacks are journaled too.
    world.RegisterScene("Main", [&](eng::Scene& scene) { MakeProbe(scene, "a")->journalFrames = true; });
    world.LoadScene(0);
    world.StepFrame(kFrame);
    EXPECT_EQ(Take(),
              (Journal{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnFixedUpdate", "a.OnUpdate", "a.OnLateUpdate"}));
}

// A probe that names only its late callback: the world never calls the other two.
class LateOnlyProbe : public Probe {
public:
    using Probe::Probe;

protected:
    // This answer decides which walks include the probe. With `journalFrames` on, b still writes
    // `b.OnLateUpdate` and neither of the other two entries.
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }
};

// Each frame callback walks only the types that name it, and still in creation order across them, through a
// component destroyed and one added between frames.
TEST_F(FrameOrderTest, FrameCallbacksReachOnlyTheTypesThatNameThemInCreationOrder) {
    std::vector<Probe*> probes;
    for (const char* tag : {"a", "b", "c"}) {
        eng::GameObject* go = world.CreateObject(tag);
        probes.push_back(std::string(tag) == "b" ? go->AddComponent<LateOnlyProbe>(&journal, tag)
                                                 : go->AddComponent<Probe>(&journal, tag));
        go->AddComponent<eng::Component>();  // names none: never walked
    }
    // Set before the first frame, whose entries, the `OnStart` ones among them, are then thrown
    // away. The second frame holds nothing but frame callbacks.
    for (Probe* p : probes) p->journalFrames = true;
    world.StepFrame(kFrame);
    Take();
    world.StepFrame(kFrame);
    EXPECT_EQ(Take(), (Journal{"a.OnFixedUpdate", "c.OnFixedUpdate", "a.OnUpdate", "c.OnUpdate", "a.OnLateUpdate",
                               "b.OnLateUpdate", "c.OnLateUpdate"}));

    // Destroying at once journals a's `OnDisable` and `OnDestroy` here, between frames, so they
    // head the next expected list. `probes[0]` must not be used after this.
    world.DestroyImmediate(probes[0]->gameObject());
    // d is made last and so comes after b and c in the late walk, though its type was already
    // known to the world from b. It is started and walked in the same frame, having been made
    // before the frame began.
    world.CreateObject("d")->AddComponent<LateOnlyProbe>(&journal, "d")->journalFrames = true;
    world.StepFrame(kFrame);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "d.OnCreate", "d.OnEnable", "d.OnStart", "c.OnFixedUpdate",
                               "c.OnUpdate", "b.OnLateUpdate", "c.OnLateUpdate", "d.OnLateUpdate"}));
}

// A frame callback's walk looks only at the enabled components, and keeps its order while callbacks enable,
// disable, destroy or make others during it: one earlier in creation order than the running one waits for the
// next frame, one later is reached in this frame when it is enabled by then, and none runs twice.
TEST_F(FrameOrderTest, CallbacksThatEnableDisableOrDestroyOthersMidWalkKeepCreationOrder) {
    using Probes = std::vector<Probe*>;  // a, b, c, d in creation order
    // The frame strings give tags in the order they ran. "bcd abcd" means that b, c and d updated,
    // then all four ran their late update. The numbers in `offBefore` and `actor` are indices into
    // the probes, 0 being a.
    struct Case {
        const char* name;
        std::vector<int> offBefore;  // disabled before the frame (after they started)
        int actor;                   // whose update acts, once
        std::function<void(eng::World&, const Probes&)> act;
        const char* frame;  // the updates, then the late updates, of that frame
        const char* next;   // and of the frame after
    };
    // Works in both directions: the flag decides between enabling and disabling. It switches the
    // component and leaves its object active.
    const auto on = [](Probe* p, bool enabled) { p->SetEnabled(enabled); };
    // Take "an earlier one enabled": c enables a when the update walk has already passed a's
    // place, so the updates read "bcd". The late walk starts afterwards and includes a, giving
    // "abcd". With "itself disabled", b has already written its update entry when its hook runs,
    // so it is missing from the late updates alone.
    const Case cases[] = {
        {"a later one disabled", {}, 1, [&](eng::World&, const Probes& p) { on(p[2], false); }, "abd abd", "abd abd"},
        {"an earlier one disabled and enabled again",
         {},
         2,
         [&](eng::World&, const Probes& p) { on(p[0], false), on(p[0], true); },
         "abcd abcd",
         "abcd abcd"},
        {"a later one disabled and enabled again",
         {},
         1,
         [&](eng::World&, const Probes& p) { on(p[2], false), on(p[2], true); },
         "abcd abcd",
         "abcd abcd"},
        {"itself disabled", {}, 1, [&](eng::World&, const Probes& p) { on(p[1], false); }, "abcd acd", "acd acd"},
        {"two later ones disabled",
         {},
         1,
         [&](eng::World&, const Probes& p) { on(p[2], false), on(p[3], false); },
         "ab ab",
         "ab ab"},
        {"a later one enabled",
         {2},
         0,
         [&](eng::World&, const Probes& p) { on(p[2], true); },
         "abcd abcd",
         "abcd abcd"},
        {"an earlier one enabled",
         {0},
         2,
         [&](eng::World&, const Probes& p) { on(p[0], true); },
         "bcd abcd",
         "abcd abcd"},
        {"every one enabled by the last",
         {0, 1, 2},
         3,
         [&](eng::World&, const Probes& p) { on(p[2], true), on(p[0], true), on(p[1], true); },
         "d abcd",
         "abcd abcd"},
        {"a later one destroyed at once",
         {},
         1,
         [&](eng::World& w, const Probes& p) { w.DestroyImmediate(p[2]->gameObject()); },
         "abd abd",
         "abd abd"},
        {"an earlier one destroyed at once",
         {},
         2,
         [&](eng::World& w, const Probes& p) { w.DestroyImmediate(p[0]); },
         "abcd bcd",
         "bcd bcd"},
        {"a new one made",
         {},
         1,
         [&](eng::World& w, const Probes&) {
             // Although e is later in creation order than b, it is not reached in this frame:
             // starts are handled before the updates, so e starts in the next frame and is first
             // walked there.
             w.CreateObject("e")->AddComponent<Probe>(&journal, "e")->journalFrames = true;
         },
         "abcd abcd",
         "abcde abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probes probes;
        for (const char* tag : {"a", "b", "c", "d"}) probes.push_back(MakeProbe(tag));
        // Starting all four before disabling some keeps `OnStart` out of the picture. A probe
        // enabled mid-walk for the first time would have its start still to come, as e does, and
        // would miss the frame for that reason.
        world.StepFrame(kFrame);  // all started
        for (int i : c.offBefore) probes[static_cast<size_t>(i)]->SetEnabled(false);
        for (Probe* p : probes) p->journalFrames = true;
        // The hook runs in both measured frames but must act in one. `std::exchange` returns the
        // old value of `acted`, false on the first call and true from then on, and `mutable` lets
        // the closure keep it.
        probes[static_cast<size_t>(c.actor)]->onUpdate = [&, acted = false](Probe&) mutable {
            if (!std::exchange(acted, true)) c.act(world, probes);
        };
        // Boils one frame down to the form used in the table: `a.OnUpdate`, `b.OnUpdate`,
        // `a.OnLateUpdate` become "ab a". Entries from before the frame, such as the `OnDisable`
        // of a probe switched off in advance, are dropped first.
        const auto frame = [&] {
            Take();
            world.StepFrame(kFrame);
            std::string updates, late;
            for (const std::string& entry : Take()) {
                if (entry.ends_with(".OnUpdate")) updates += entry.substr(0, entry.find('.'));
                if (entry.ends_with(".OnLateUpdate")) late += entry.substr(0, entry.find('.'));
            }
            return updates + " " + late;
        };
        EXPECT_EQ(frame(), c.frame);
        EXPECT_EQ(frame(), c.next);
        // Lookups go by name, so leftovers would be found by the next case. The loop covers what
        // the cases leave behind: e exists after the last one alone, and where just a's component
        // was destroyed its object is still there.
        for (const char* tag : {"a", "b", "c", "d", "e"})
            while (eng::GameObject* go = world.Find(tag)) world.DestroyImmediate(go);
        world.StepFrame(kFrame);
    }
}

// A pass over the components or the routines may see either list grow, never shrink: a frame stepped from inside
// a frame would compact them under the pass, which asserts where asserts are on.
eng::Coroutine StepAFrameInside(eng::World* world) {
    // The wait moves the inner step into the routine pass of the next frame, which is the pass
    // this case is about.
    co_yield eng::NextFrame{};
    world->StepFrame(kFrame);
}

using FrameOrderDeathTest = FrameOrderTest;
// The same nested step is tried from the two kinds of pass, and each must stop with the message
// naming its own list. The suite name ends in `DeathTest`, which GoogleTest uses to run such tests
// ahead of the others.
TEST_F(FrameOrderDeathTest, AFrameSteppedInsideAFrameAbortsBeforeItsListsShrinkUnderThePass) {
    // With asserts off nothing would abort the nested frame, and `EXPECT_DEATH` would fail.
    if (!eng::kAssertsEnabled) GTEST_SKIP() << "asserts are off in this build";
    struct Case {
        const char* name;
        std::function<void(Probe&)> arm;  // sets the probe up to step a frame in the next one
        const char* message;
    };
    const Case cases[] = {
        {"from a frame callback",
         [&](Probe& p) {
             // The inner frame calls this same hook again. The flag is already true by then, so
             // the nesting stops at one level instead of recursing without end.
             p.onUpdate = [&, inside = false](Probe&) mutable {
                 if (!std::exchange(inside, true)) world.StepFrame(kFrame);
             };
         },
         "components compacted during a pass over them"},
        {"from a routine", [&](Probe& p) { p.StartRoutine(StepAFrameInside(&world)); },
         "routines compacted during a pass over them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = MakeProbe(c.name);
        // The probe is armed after this frame, so the first step that can abort is the one inside
        // `EXPECT_DEATH`.
        world.StepFrame(kFrame);  // starts it
        c.arm(*p);
        // The step runs in a child process and dies there. In this process the frame never
        // happened, so the world is intact and the loop can go on with it.
        EXPECT_DEATH(world.StepFrame(kFrame), c.message);
        // An armed probe left behind would abort the second case from its frame callback, with the
        // message of the first.
        world.DestroyImmediate(p->gameObject());
    }
}

using LifecycleTest = ProbeTest;

// A batch is a scene build or a template: its objects all exist before the first `OnCreate`, and each
// component gets `OnEnable` right after its own `OnCreate`.
TEST_F(LifecycleTest, ABatchCreatesEveryObjectBeforeAnyOnCreate) {
    // Runs inside `OnCreate`. Since a's note already reads "sees 3 with c", all three objects can
    // be found before the first of them has finished its creation.
    auto seeAll = [&](Probe& p) {
        p.Note("sees " + std::to_string(world.CountObjectsOfType<Probe>()) + (world.Find("c") ? " with c" : ""));
    };
    // One recipe serves both kinds of batch; `make` hides whether a scene or the world creates the
    // object. Setting `onCreate` on the returned probe works just because the batch holds
    // `OnCreate` back until the build is over.
    auto build = [&](auto make) {
        for (const char* tag : {"a", "b", "c"}) make(tag)->onCreate = seeAll;
    };
    const Journal expected = {"a.OnCreate", "a.sees 3 with c", "a.OnEnable",      "b.OnCreate", "b.sees 3 with c",
                              "b.OnEnable", "c.OnCreate",      "c.sees 3 with c", "c.OnEnable"};

    world.RegisterScene("Main", [&](eng::Scene& scene) {
        build([&](const char* tag) { return MakeProbe(scene, tag); });
        EXPECT_TRUE(journal.empty()) << "callbacks ran while the scene was being built";
    });
    // Builds and creates within the call, so the journal is complete without stepping a frame.
    world.LoadSceneNow(0);
    EXPECT_EQ(Take(), expected) << "scene";

    // Loading a scene with nothing in it removes the first a, b and c. Otherwise the template's
    // probes would count 6 instead of 3. `Take()` then drops the entries of that removal.
    world.LoadSceneNow(world.RegisterScene("Empty", nullptr));
    Take();
    world.Instantiate([&] {
        build([&](const char* tag) { return MakeProbe(tag); });
        EXPECT_TRUE(journal.empty()) << "callbacks ran while the template was being built";
    });
    EXPECT_EQ(Take(), expected) << "template";
}

// In frame 2 a's update adds a second probe. It is created and enabled on the spot, but its start
// and first update both report frame 3, and that start comes before a's own update of frame 3.
TEST_F(LifecycleTest, OnStartPrecedesTheFirstUpdateAndWaitsAFrameForComponentsAddedDuringUpdate) {
    auto noteFrame = [](const char* what) {
        return [what](Probe& p) { p.Note(std::string(what) + " " + std::to_string(eng::Time::FrameCount())); };
    };
    Probe* a = MakeProbe("a");
    a->onStart = noteFrame("start");
    a->onUpdate = [&](Probe& p) {
        p.Note("update " + std::to_string(eng::Time::FrameCount()));
        // Without this check each update would add another probe, not just the one in frame 2.
        if (eng::Time::FrameCount() != 2) return;
        Probe* late = p.gameObject()->AddComponent<Probe>(&journal, "late");
        // Setting this hook after `AddComponent` is early enough, since `OnStart` does not run
        // before the next frame. A hook for `OnCreate` would come too late here.
        late->onStart = noteFrame("start");
        late->onUpdate = noteFrame("update");
    };
    world.StepFrames(4);
    EXPECT_EQ(Take(), (Journal{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.start 1", "a.update 1", "a.update 2",
                               "late.OnCreate", "late.OnEnable", "late.OnStart", "late.start 3", "a.update 3",
                               "late.update 3", "a.update 4", "late.update 4"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedWhenFirstActivatedAndActivityCascades) {
    eng::GameObject* parent = nullptr;
    Probe* child = nullptr;
    // The parent is hidden while the batch is still being built, before any `OnCreate` could run.
    // Both probes therefore stay uncreated until the first activation.
    world.Instantiate([&] {
        parent = MakeProbe("parent")->gameObject();
        child = MakeProbe("child", parent);
        parent->SetActive(false);
    });
    world.StepFrames(2);
    EXPECT_EQ(Take(), Journal{}) << "an inactive object is not created";
    // By default the queries pass over inactive objects; the `true` argument in the next check
    // includes them.
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), parent->GetComponent<Probe>());

    struct Step {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // The steps form one sequence, each starting from the state the last one left, so they cannot
    // be reordered or dropped singly. A component is told something just when the combined result
    // changes: with the child's own object hidden, showing the parent gives `parent.OnEnable`
    // alone. No frame passes until "step frames", so after all that toggling each probe still gets
    // a single `OnStart`.
    const Step steps[] = {
        {"activate the parent",
         [&] { parent->SetActive(true); },
         {"parent.OnCreate", "parent.OnEnable", "child.OnCreate", "child.OnEnable"}},
        {"deactivate the parent", [&] { parent->SetActive(false); }, {"parent.OnDisable", "child.OnDisable"}},
        {"hide the hidden parent again", [&] { eng::Show(parent, false); }, {}},
        {"deactivate the child below an inactive parent", [&] { child->gameObject()->SetActive(false); }, {}},
        {"reactivate the parent", [&] { parent->SetActive(true); }, {"parent.OnEnable"}},
        {"disable the child's component while hidden", [&] { child->SetEnabled(false); }, {}},
        {"show the child with its component disabled", [&] { child->gameObject()->SetActive(true); }, {}},
        {"enable the child's component", [&] { child->SetEnabled(true); }, {"child.OnEnable"}},
        {"enable it again", [&] { child->SetEnabled(true); }, {}},
        {"disable the child's component", [&] { child->SetEnabled(false); }, {"child.OnDisable"}},
        {"deactivate the parent over a disabled child", [&] { parent->SetActive(false); }, {"parent.OnDisable"}},
        {"enable the child's component below an inactive parent", [&] { child->SetEnabled(true); }, {}},
        {"reactivate the parent", [&] { parent->SetActive(true); }, {"parent.OnEnable", "child.OnEnable"}},
        {"show the shown parent again", [&] { eng::Show(parent, true); }, {}},
        {"show no object", [&] { eng::Show(static_cast<eng::GameObject*>(nullptr), true); }, {}},
        {"step frames", [&] { world.StepFrames(2); }, {"parent.OnStart", "child.OnStart"}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
    EXPECT_TRUE(child->isActiveAndEnabled());
    // Both updates come from the "step frames" step. The two frames stepped at the beginning add
    // nothing, as the child was inactive then.
    EXPECT_EQ(child->updates, 2);
}

// A component that hides its own object from `OnEnable` (or shows it from `OnDisable`) must leave every
// component below in the state the final activity says.
TEST_F(LifecycleTest, ActivityChangedFromInsideACascadeWins) {
    struct Case {
        const char* name;
        bool startActive;
        bool flipBackInCallback;
    };
    for (const Case c :
         {Case{"hidden again from OnEnable", false, true}, Case{"shown again from OnDisable", true, true}}) {
        SCOPED_TRACE(c.name);
        eng::GameObject* root = nullptr;
        Probe *first = nullptr, *second = nullptr, *below = nullptr;
        world.Instantiate([&] {
            first = MakeProbe("first");
            root = first->gameObject();
            second = root->AddComponent<Probe>(&journal, "second");
            below = MakeProbe("below", root);
            // The root begins in the state it must also end in. For "hidden again from OnEnable"
            // it starts hidden, `SetActive(true)` below reaches first's `OnEnable`, that hook
            // hides it again, and all three probes must then read as inactive.
            root->SetActive(c.startActive);
        });
        auto flip = [&](Probe& p) { p.gameObject()->SetActive(c.startActive); };
        (c.startActive ? first->onDisable : first->onEnable) = flip;
        Take();
        root->SetActive(!c.startActive);
        // The hooks go before the cleanup, because destroying an active root runs `OnDisable`, and
        // the hook would change the activity of an object being destroyed.
        first->onEnable = first->onDisable = nullptr;
        EXPECT_EQ(root->activeSelf(), c.startActive);
        // `second` shares the object with the probe that flips, and `below` sits on a child. Both
        // come after it in the cascade, where a stale state would show.
        for (Probe* p : {first, second, below})
            EXPECT_EQ(p->isActiveAndEnabled(), c.startActive)
                << p->tag() << "; journal: " << ::testing::PrintToString(journal);
        world.DestroyImmediate(root);
        Take();
    }
}

// Callbacks deep in a cascade that change the hierarchy (hide or show above, move a branch under a hidden
// object, destroy an ancestor, make objects below) must leave every component as the final activity says,
// with each `OnEnable` matched by at most one open `OnDisable`.
TEST_F(LifecycleTest, DeepCascadesLeaveEveryComponentAsTheFinalActivitySays) {
    // The root has two branches, root-a-b-c and root-s-t-u. The cascade reaches c before s, so a
    // callback on c can change a branch not yet visited. `holder` stands outside the root and is
    // hidden, ready to receive a moved branch.
    struct Tree {
        eng::GameObject *holder, *root, *a, *b, *s, *t;
        Probe* c;
    };
    struct Case {
        const char* name;
        bool activate;  // the cascade shows the root (else hides it)
        std::function<void(Tree&, Probe&)> fromDeepCallback;
    };
    const Case cases[] = {
        {"the deepest hides the root", true, [](Tree& t, Probe&) { t.root->SetActive(false); }},
        {"the deepest hides its grandparent", true, [](Tree& t, Probe&) { t.a->SetActive(false); }},
        {"the deepest hides a branch not reached yet", true, [](Tree& t, Probe&) { t.s->SetActive(false); }},
        {"the deepest moves a branch under a hidden object", true,
         [](Tree& t, Probe&) { t.t->transform()->SetParent(t.holder->transform()); }},
        {"the deepest moves itself under a hidden object", true,
         [](Tree& t, Probe& p) { p.gameObject()->transform()->SetParent(t.holder->transform()); }},
        {"the deepest destroys an ancestor at once", true,
         [](Tree& t, Probe&) { eng::World::Current().DestroyImmediate(t.a); }},
        {"the deepest makes and destroys objects below", true,
         [this](Tree& t, Probe&) {
             // b is active while the cascade passes through it, so the new child must end up
             // enabled as well, and the short-lived object below it must leave no trace in the
             // counts.
             eng::GameObject* made = eng::World::Current().CreateObject("made", t.b->transform());
             made->AddComponent<Probe>(&journal, "made");
             eng::World::Current().DestroyImmediate(eng::World::Current().CreateObject("brief", made->transform()));
         }},
        {"the deepest shows the root again while it is hidden", false,
         [](Tree& t, Probe&) { t.root->SetActive(true); }},
        {"the deepest shows a hidden branch", false, [](Tree& t, Probe&) { t.holder->SetActive(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Tree tree{};
        tree.holder = world.CreateObject("holder");
        tree.holder->SetActive(false);
        world.Instantiate([&] {
            tree.root = MakeProbe("root")->gameObject();
            tree.a = MakeProbe("a", tree.root)->gameObject();
            tree.b = MakeProbe("b", tree.a)->gameObject();
            tree.c = MakeProbe("c", tree.b);
            // A second component on c's object follows the one whose hook acts, so it is the next
            // to be told after the activity has changed.
            tree.c->gameObject()->AddComponent<Probe>(&journal, "c2");
            tree.s = MakeProbe("s", tree.root)->gameObject();
            tree.t = MakeProbe("t", tree.s)->gameObject();
            MakeProbe("u", tree.t);
            // The opposite of what the cascade will set, so that the call below is a real change.
            tree.root->SetActive(!k.activate);
        });
        bool once = false;
        const auto hook = [&](Probe& p) {
            if (!std::exchange(once, true)) k.fromDeepCallback(tree, p);
        };
        (k.activate ? tree.c->onEnable : tree.c->onDisable) = hook;
        tree.root->SetActive(k.activate);
        tree.c->onEnable = tree.c->onDisable = nullptr;
        EXPECT_TRUE(once) << "the deep callback ran";
        // Counts enables minus disables per tag over the whole journal, so nothing may call
        // `Take()` between the build and here: where the root starts shown, the `OnEnable` entries
        // come from the build. If c hides the root while it is being shown, c has 1 - 1 = 0, and
        // s, never reached, has 0 too.
        std::map<std::string, int> open;
        for (const std::string& line : journal) {
            const auto dot = line.find('.');
            const std::string what = line.substr(dot + 1);
            if (what == "OnEnable") ++open[line.substr(0, dot)];
            if (what == "OnDisable") --open[line.substr(0, dot)];
        }
        // Asks for inactive components as well, since those are the ones that could wrongly still
        // count as enabled. Destroyed ones are not returned and so go unchecked.
        for (Probe* p : world.FindObjectsOfType<Probe>(true)) {
            const bool shown = p->gameObject()->activeInHierarchy();
            EXPECT_EQ(p->isActiveAndEnabled(), shown) << p->tag() << "; journal: " << ::testing::PrintToString(journal);
            EXPECT_EQ(open[p->tag()], shown ? 1 : 0) << p->tag();
        }
        // The holder is destroyed separately because a branch moved under it no longer goes with
        // the root.
        for (eng::GameObject* go : {tree.root, tree.holder})
            if (eng::Handle<eng::GameObject>(go)) world.DestroyImmediate(go);
        world.StepFrame(1.0f / 60);
        Take();
    }
}

// A copy hidden as it is made (a pool's), or hidden and shown within its own build, or hiding itself from its
// first callbacks: each component is told what its activity says, and once shown gets one `OnStart`.
TEST_F(LifecycleTest, CopiesHiddenAsTheyAreMadeAreToldOnceWhenShownLater) {
    struct Case {
        const char* name;
        std::function<void(eng::GameObject* root)> inBuild;  // inside the template's build, after its objects
        bool hideAfterBuild;
        // A pointer to a data member, so a case can name which hook slot of the root to fill. Null
        // leaves both slots alone.
        Probe::Hook Probe::*hook;  // the root's callback that hides the root, if any
        Journal made;              // while it is made
    };
    const Journal all = {"r.OnCreate", "r.OnEnable", "k.OnCreate", "k.OnEnable", "l.OnCreate", "l.OnEnable"};
    // `made` shows where hiding cuts the sequence off. Hidden from its own `OnCreate`, the root
    // gets no `OnEnable`, and k and l are not even created. Hidden from its own `OnEnable`, it
    // gets the matching `OnDisable` too.
    const Case cases[] = {
        {"hidden right after it is made",
         nullptr,
         true,
         nullptr,
         {"r.OnCreate", "r.OnEnable", "k.OnCreate", "k.OnEnable", "l.OnCreate", "l.OnEnable", "r.OnDisable",
          "k.OnDisable", "l.OnDisable"}},
        {"hidden during its build", [](eng::GameObject* r) { r->SetActive(false); }, false, nullptr, {}},
        {"hidden and shown again during its build",
         [](eng::GameObject* r) {
             // No callback has run yet at this point, so the two calls cancel out and the copy is
             // created as if it had never been hidden.
             r->SetActive(false);
             r->SetActive(true);
         },
         false, nullptr, all},
        {"its branch hidden and shown again during its build",
         [](eng::GameObject* r) {
             eng::GameObject* k = r->transform()->GetChild(0)->gameObject();
             k->SetActive(false);
             k->SetActive(true);
         },
         false, nullptr, all},
        {"hidden from its own OnCreate", nullptr, false, &Probe::onCreate, {"r.OnCreate"}},
        {"hidden from its own OnEnable", nullptr, false, &Probe::onEnable, {"r.OnCreate", "r.OnEnable", "r.OnDisable"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Probe* root = nullptr;
        world.Instantiate([&] {
            root = MakeProbe("r");
            if (k.hook) root->*k.hook = [](Probe& p) { p.gameObject()->SetActive(false); };
            eng::GameObject* mid = MakeProbe("k", root->gameObject())->gameObject();
            MakeProbe("l", mid);
            if (k.inBuild) k.inBuild(root->gameObject());
            return root->gameObject();
        });
        if (k.hideAfterBuild) root->gameObject()->SetActive(false);
        // Cleared before the root is shown again; an `OnEnable` hook left in place would hide it
        // once more.
        if (k.hook) root->*k.hook = nullptr;
        EXPECT_EQ(Take(), k.made);
        const bool shown = root->gameObject()->activeSelf();
        world.StepFrame(kFrame);
        const Journal starts = {"r.OnStart", "k.OnStart", "l.OnStart"};
        EXPECT_EQ(Take(), shown ? starts : Journal{}) << "a frame after";
        if (!shown) {
            root->gameObject()->SetActive(true);
            // Built from what already happened: a component with an `OnCreate` entry in `made`
            // must not get a second. For the copy hidden from its own `OnCreate` the list is r's
            // `OnEnable`, then `OnCreate` and `OnEnable` for k and for l.
            Journal told;
            for (const char* tag : {"r", "k", "l"}) {
                const bool wasMade =
                    std::find(k.made.begin(), k.made.end(), std::string(tag) + ".OnCreate") != k.made.end();
                if (!wasMade) told.push_back(std::string(tag) + ".OnCreate");
                told.push_back(std::string(tag) + ".OnEnable");
            }
            EXPECT_EQ(Take(), told) << "shown";
            world.StepFrame(kFrame);
            EXPECT_EQ(Take(), starts) << "a frame after it is shown";
        }
        root->gameObject()->SetActive(false);
        root->gameObject()->SetActive(true);
        // These two frames must bring no second `OnStart`. With the one frame each copy has
        // already spent active, whether right after it was made or after it was shown, they add up
        // to the 3 updates checked below.
        world.StepFrames(2, kFrame);
        EXPECT_EQ(Take(),
                  (Journal{"r.OnDisable", "k.OnDisable", "l.OnDisable", "r.OnEnable", "k.OnEnable", "l.OnEnable"}))
            << "hidden and shown once started";
        // Listed once for its frame callbacks, whatever joins and leaves it went through.
        for (const char* tag : {"r", "k", "l"}) EXPECT_EQ(world.Find(tag)->GetComponent<Probe>()->updates, 3) << tag;
        world.DestroyImmediate(root->gameObject());
        world.StepFrame(kFrame);
        Take();
    }
}

}  // namespace
}  // namespace enginetest
