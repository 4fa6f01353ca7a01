#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = Probe::Journal;
using DestructionTest = ProbeTest;

TEST_F(DestructionTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    Probe* parent = MakeProbe("parent");
    Probe* child = MakeProbe("child", parent->gameObject());
    eng::Handle<eng::GameObject> parentObject = parent->gameObject();
    eng::Handle<Probe> childProbe = child;
    bool aliveDuringTheFrame = false;
    parent->onUpdate = [&](Probe& p) {
        // Acts in the second frame only, so that the start-up callbacks fall in the first and can
        // be dropped from the journal.
        if (eng::Time::FrameCount() != 2) return;
        world.Destroy(p.gameObject());
        world.Destroy(p.gameObject());  // twice is once
    };
    parent->onLateUpdate = [&](Probe&) {
        // Late update follows the update that asked for the destruction, so this shows the object
        // and its child still reachable in the same frame.
        if (eng::Time::FrameCount() == 2) aliveDuringTheFrame = parentObject && world.Find("child");
    };
    world.StepFrame(1.0f / 60);
    Take();
    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(aliveDuringTheFrame);
    // The whole subtree is disabled before any of it is destroyed, parent before child in both
    // rounds. Each line appears once although destruction was asked for twice.
    EXPECT_EQ(Take(), (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(parentObject);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(world.Find("child"), nullptr);
    EXPECT_EQ(world.ComponentCount(), 0u);
    world.StepFrames(2);
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(DestructionTest, TimedDestroyCountsScaledTime) {
    struct Case {
        float timeScale;
        int framesAlive;  // of 0.25 s, for a delay of 1 s
    };
    // The delay of 1 s is over in the fourth frame at scale 1 (4 x 0.25), the eighth at 0.5 and
    // the second at 2. The object is gone by the end of that frame, so one frame fewer is counted.
    // At scale 0 it never comes due, and 40 is merely the loop's limit.
    for (const Case c : {Case{1.0f, 3}, Case{0.5f, 7}, Case{2.0f, 1}, Case{0.0f, 40}}) {
        SCOPED_TRACE(c.timeScale);
        world.Time().SetTimeScale(c.timeScale);
        eng::Handle<eng::GameObject> doomed = world.CreateObject("doomed");
        world.Destroy(doomed.Get(), 1.0f);
        int frames = 0;
        while (doomed && frames < 40) {
            world.StepFrame(0.25f);
            if (doomed) ++frames;
        }
        EXPECT_EQ(frames, c.framesAlive);
        // Only the object of the frozen case is still here. It is removed by hand so that it does
        // not outlive its case.
        if (doomed) world.DestroyImmediate(doomed.Get());
    }
}

// The duplicate of a scene singleton destroys itself from its own `OnCreate`; the object must leave every
// lookup at once, or the other copy sees two and destroys itself too.
class SelfRemovingDuplicate : public Probe {
public:
    using Probe::Probe;

protected:
    void OnCreate() override {
        Probe::OnCreate();
        // The count includes this object itself, so a lone copy sees 1 and stays.
        if (eng::World::Current().CountObjectsOfType<SelfRemovingDuplicate>() > 1)
            eng::World::Current().DestroyImmediate(gameObject());
    }
};

TEST_F(DestructionTest, DestroyImmediateFromOwnOnCreateLeavesOnlyTheOtherCopy) {
    eng::Handle<SelfRemovingDuplicate> first, second;
    // Both copies are built before either gets its `OnCreate`. The first therefore counts two and
    // removes itself; the second then counts only itself and stays. The first never reaches
    // `OnEnable`, so no `OnDisable` is expected from it either.
    world.RegisterScene("Main", [&](eng::Scene& scene) {
        first = scene.CreateObject("first")->AddComponent<SelfRemovingDuplicate>(&journal, "first");
        second = scene.CreateObject("second")->AddComponent<SelfRemovingDuplicate>(&journal, "second");
    });
    world.LoadSceneNow(0);
    world.StepFrames(2);
    EXPECT_EQ(Take(),
              (Journal{"first.OnCreate", "first.OnDestroy", "second.OnCreate", "second.OnEnable", "second.OnStart"}));
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(world.FindObjectOfType<SelfRemovingDuplicate>(), second.Get());
    EXPECT_EQ(world.CountObjectsOfType<SelfRemovingDuplicate>(true), 1);
    EXPECT_EQ(world.Find("first"), nullptr);
    EXPECT_EQ(world.ActiveScene()->ObjectCount(), 1u);
}

// Removals leave the survivors in creation order whatever is taken out, also once the list has been closed up.
TEST_F(DestructionTest, ManyRemovalsKeepTheOthersInCreationOrder) {
    world.RegisterScene("Main", [](eng::Scene&) {});
    world.LoadSceneNow(0);
    eng::Scene& scene = *world.ActiveScene();
    // Later counts are taken relative to this one, so the test does not depend on the scene being
    // empty.
    const size_t before = scene.ObjectCount();
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 200; ++i) made.push_back(scene.CreateObject(i % 2 ? "odd" : "even"));
    made[0]->SetTag("Player");
    made[2]->SetTag("Player");
    for (size_t i = 0; i < made.size(); i += 3) world.DestroyImmediate(made[i]);  // 0, 3, 6, ...: 67 removed
    EXPECT_EQ(scene.ObjectCount(), before + 133);
    EXPECT_EQ(world.FindWithTag("Player"), made[2]);  // made[0] went; made[2] is the first left
    EXPECT_EQ(world.Find("odd"), made[1]);
    // The two loops take indices with remainder 0 and 1 when divided by 3. They never overlap, so
    // no pointer to an object already destroyed is passed again.
    for (size_t i = 1; i < made.size(); i += 3) world.DestroyImmediate(made[i]);  // 134 removed, 66 left
    EXPECT_EQ(scene.ObjectCount(), before + 66);
    // The survivors are 2, 5, 8 and so on up to 197, and 5 is the first odd index among them.
    EXPECT_EQ(world.Find("odd"), made[5]);
    std::vector<eng::GameObject*> roots = scene.RootObjects();
    std::vector<eng::GameObject*> expected;
    for (size_t i = 2; i < made.size(); i += 3) expected.push_back(made[i]);
    ASSERT_GE(roots.size(), expected.size());
    // Only the tail is compared, since the scene may hold roots that were there before these.
    EXPECT_EQ(std::vector<eng::GameObject*>(roots.end() - static_cast<std::ptrdiff_t>(expected.size()), roots.end()),
              expected);
    // A new object must go to the end of the list, not into a gap left by a removal.
    eng::GameObject* late = scene.CreateObject("late");
    EXPECT_EQ(scene.RootObjects().back(), late);
    world.DontDestroyOnLoad(made[2]);
    EXPECT_EQ(scene.ObjectCount(), before + 66);  // "late" came, made[2] left
    EXPECT_EQ(made[2]->scene(), world.PersistentScene());
}

TEST_F(DestructionTest, OnDestroyComesOnlyOnceAndOnlyToCreatedComponents) {
    struct Case {
        const char* name;
        std::function<void(Probe&)> destroy;
        bool hidden;
        int expectedDestroys;
    };
    const Case cases[] = {
        {"deferred", [&](Probe& p) { world.Destroy(p.gameObject()); }, false, 1},
        {"immediate", [&](Probe& p) { world.DestroyImmediate(p.gameObject()); }, false, 1},
        {"component deferred", [&](Probe& p) { world.Destroy(&p); }, false, 1},
        {"component immediate", [&](Probe& p) { world.DestroyImmediate(&p); }, false, 1},
        {"never-activated object", [&](Probe& p) { world.Destroy(p.gameObject()); }, true, 0},
        {"component whose OnDestroy destroys its object",
         [&](Probe& p) {
             // Destroys the owner while its component is already being torn down. The second
             // request must not bring a second `OnDestroy`.
             p.onDestroy = [&](Probe& q) { world.DestroyImmediate(q.gameObject()); };
             world.DestroyImmediate(&p);
         },
         false, 1},
        {"object whose OnDisable destroys the component",
         [&](Probe& p) {
             // The reverse nesting: the object's teardown has begun, and the component asks for
             // its own removal in the middle of it.
             p.onDisable = [&](Probe& q) { world.DestroyImmediate(&q); };
             world.DestroyImmediate(p.gameObject());
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Callbacks wait until the builder returns, so an object hidden inside it never gets
        // `OnCreate`. That is the hidden case, which must end without `OnDestroy`.
        Probe* p = world.Instantiate([&] {
            Probe* made = MakeProbe("p");
            made->gameObject()->SetActive(!c.hidden);
            return made;
        });
        eng::Handle<Probe> watched = p;
        int destroys = 0;
        // Drops the notes from creation, leaving only what the destruction causes.
        journal.clear();
        c.destroy(*p);
        // Carries out the deferred cases and lets the memory go, so the handle is checked after
        // the object is really gone.
        world.StepFrame(1.0f / 60);
        for (const auto& line : journal) destroys += line == "p.OnDestroy";
        EXPECT_EQ(destroys, c.expectedDestroys);
        EXPECT_FALSE(watched);
        EXPECT_EQ(world.ComponentCount(), 0u);
        Take();
    }
}

// A callback of a batch's flush, of the starts or of a hiding walk that destroys at once an object the same pass
// has not told yet: that object is told nothing more by the pass.
TEST_F(DestructionTest, AnObjectDestroyedAheadOfItsTurnInAPassIsToldNothingMore) {
    struct Case {
        const char* name;
        Probe::Hook Probe::*hook;  // the first probe's callback that destroys the second's object
        bool hide;                 // the pass is the hiding of their parent, right after the build
        Journal expected;
    };
    const Case cases[] = {
        {"from OnCreate", &Probe::onCreate, false, {"a.OnCreate", "a.OnEnable", "a.OnStart"}},
        {"from OnEnable", &Probe::onEnable, false, {"a.OnCreate", "a.OnEnable", "a.OnStart"}},
        {"from OnStart",
         &Probe::onStart,
         false,
         {"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "a.OnStart", "b.OnDisable", "b.OnDestroy"}},
        {"from OnDisable",
         &Probe::onDisable,
         true,
         {"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "a.OnDisable", "b.OnDisable", "b.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* root = nullptr;
        eng::Handle<eng::GameObject> second;
        world.Instantiate([&] {
            root = world.CreateObject("root");
            Probe* a = MakeProbe("a", root);
            second = MakeProbe("b", root)->gameObject();
            a->*c.hook = [&](Probe&) {
                if (eng::GameObject* b = second.Get()) world.DestroyImmediate(b);
            };
        });
        if (c.hide) root->SetActive(false);
        world.StepFrames(2, 1.0f / 60);
        EXPECT_FALSE(second);
        EXPECT_EQ(Take(), c.expected);
        world.DestroyImmediate(root);
        world.StepFrame(1.0f / 60);
        Take();
    }
}

TEST_F(DestructionTest, DestroyingDuringTheUpdatePassSkipsTheDestroyedAndKeepsTheRest) {
    // In creation order the killer has one victim before it and one after it, with the survivor
    // last. Closing up the list during the pass could skip the survivor or run it twice, and its
    // update count would show either.
    Probe* early = MakeProbe("early");
    Probe* killer = MakeProbe("killer");
    Probe* late = MakeProbe("late");
    Probe* survivor = MakeProbe("survivor");
    world.StepFrame(1.0f / 60);
    killer->onUpdate = [&](Probe& p) {
        world.DestroyImmediate(early->gameObject());
        world.DestroyImmediate(late->gameObject());
        world.DestroyImmediate(p.gameObject());  // itself, mid-call
        // Runs after the killer has destroyed itself. The callback still in progress is stored in
        // the killer, so its memory must last at least until the call returns.
        MakeProbe("newcomer");
    };
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(survivor->updates, 2);
    EXPECT_EQ(world.CountObjectsOfType<Probe>(), 2);  // the survivor and the newcomer
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(survivor->updates, 3);
    // Made during the second frame's update pass but first updated in the third, so its count is 1
    // and not 2.
    EXPECT_EQ(world.Find("newcomer")->GetComponent<Probe>()->updates, 1);
}

// Teardown callbacks that build, move or destroy must not leave anything alive that points at freed memory.
TEST_F(DestructionTest, TeardownCallbacksThatChangeTheHierarchyLeaveNoDanglingObjects) {
    struct Case {
        const char* name;
        std::function<void(Probe&, eng::GameObject* survivor)> act;
    };
    // Each action runs once from `OnDisable` and once from `OnDestroy` of the dying component, 14
    // runs in all. Those that use `GetChild(0)` rely on the child still hanging below the dying
    // object during either callback.
    const Case cases[] = {
        {"a component added to the dying object",
         [&](Probe& p, eng::GameObject*) { p.gameObject()->AddComponent<Probe>(&journal, "added"); }},
        {"a child created below the dying object",
         [&](Probe& p, eng::GameObject*) { MakeProbe("made", p.gameObject()); }},
        {"the dying child moved below a survivor",
         [&](Probe& p, eng::GameObject* survivor) { p.transform()->GetChild(0)->SetParent(survivor->transform()); }},
        {"a survivor moved below the dying object",
         [&](Probe& p, eng::GameObject* survivor) { survivor->transform()->SetParent(p.transform()); }},
        {"the dying child's component destroyed at once",
         [&](Probe& p, eng::GameObject*) {
             world.DestroyImmediate(p.transform()->GetChild(0)->gameObject()->GetComponent<Probe>());
         }},
        {"the dying component switched off and on",
         [&](Probe& p, eng::GameObject*) {
             // Switching it back on must not revive a dying component: an `OnEnable` without its
             // `OnDisable` would show up in the balance below.
             p.SetEnabled(false);
             p.SetEnabled(true);
         }},
        {"the dying child hidden and shown",
         [&](Probe& p, eng::GameObject*) {
             eng::GameObject* child = p.transform()->GetChild(0)->gameObject();
             child->SetActive(false);
             child->SetActive(true);
         }},
    };
    for (const char* callback : {"OnDisable", "OnDestroy"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " from " + callback);
            eng::Handle<eng::GameObject> survivor = world.CreateObject("survivor");
            Probe* dying = MakeProbe("dying");
            MakeProbe("dying child", dying->gameObject());
            // The action may set off the very callback it runs in, as switching the component off
            // does inside `OnDisable`. The lambda's own `done` flag lets it through only the first
            // time and so stops the recursion.
            auto once = [&, done = false](Probe& p) mutable {
                if (!std::exchange(done, true)) c.act(p, survivor.Get());
            };
            (std::string(callback) == "OnDisable" ? dying->onDisable : dying->onDestroy) = once;
            world.DestroyImmediate(dying->gameObject());
            world.StepFrame(1.0f / 60);  // frees the dead
            // The survivor carries no probe, so none may be left, not even the one on a child
            // moved below the survivor.
            EXPECT_EQ(world.CountObjectsOfType<Probe>(true), 0);
            for (const auto& line : journal)
                EXPECT_EQ(line.find("added."), std::string::npos) << "a component added on the way out ran " << line;
            if (survivor) {  // gone when it was moved below the dying object
                // A child left here must be a living one; a destroyed child still in the list
                // would be a pointer to freed memory.
                for (eng::Transform* t : survivor->transform()->children())
                    EXPECT_TRUE(t->gameObject()->IsAlive()) << t->gameObject()->name();
                survivor->transform()->SetPosition({1, 2, 3});  // reads every parent
                world.DestroyImmediate(survivor.Get());
                world.StepFrame(1.0f / 60);
            }
            EXPECT_EQ(world.ComponentCount(), 0u);
            EXPECT_EQ(world.PersistentScene()->ObjectCount(), 0u);
            // Every component that came to life left it the same way, each callback once.
            std::map<std::string, int> balance;
            // Openings add one and closings take one off under the same key: "dying.OnEnable"
            // gives 1 and "dying.OnDisable" brings it back to 0. A component that never came to
            // life has no entry and is not judged.
            for (const auto& line : journal) {
                const std::string tag = line.substr(0, line.find('.'));
                // The first pair names its type so that the list's element type can be deduced;
                // the second is converted to it.
                for (const auto& [opening, closing] :
                     {std::pair{".OnCreate", ".OnDestroy"}, {".OnEnable", ".OnDisable"}}) {
                    if (line == tag + opening) ++balance[tag + opening];
                    if (line == tag + closing) --balance[tag + opening];
                }
            }
            for (const auto& [what, open] : balance) EXPECT_EQ(open, 0) << what << " unbalanced";
            Take();
        }
    }
}

TEST_F(DestructionTest, HandlesReadAsNoneOnceTheObjectIsGone) {
    Probe* p = MakeProbe("p");
    eng::Handle<eng::GameObject> object = p->gameObject();
    // A handle to the base type, made from one to the derived type, must notice the removal too.
    eng::Handle<eng::Component> asComponent = eng::Handle<Probe>(p);
    eng::Handle<Probe> copy = p;
    EXPECT_TRUE(object);
    EXPECT_TRUE(copy == p);
    world.DestroyImmediate(p->gameObject());
    for (bool gone : {!object, !asComponent, !copy, copy.Get() == nullptr, copy == eng::Handle<Probe>()})
        EXPECT_TRUE(gone);
    // Within the frame the dead object's memory is still there; hanging something below it must not work.
    eng::GameObject* orphan = world.CreateObject("orphan", p->transform());
    // The object is still created, but as a root, because its intended parent is already dead.
    EXPECT_EQ(orphan->transform()->parent(), nullptr);
    // The call returns a usable pointer and not null, so its result has to be asked whether it is
    // alive. Like `p`, it must not be touched after the next step.
    Probe* late = p->gameObject()->AddComponent<Probe>(&journal, "late");
    EXPECT_FALSE(late->IsAlive()) << "a component added to a destroyed object is dead at once";
    world.StepFrame(1.0f / 60);  // memory freed: the handles must still answer
    EXPECT_FALSE(object);
    EXPECT_FALSE(copy);
    // Reading a position goes through the parents, so a link kept to the dead object would be
    // followed into freed memory here.
    EXPECT_EQ(orphan->transform()->position().x, 0.0f);
}

// Objects, components and life tokens come back to the same few blocks once freed: a new object may sit where a
// destroyed one was, and a handle of the old one must not see it.
TEST_F(DestructionTest, HandlesOfFreedObjectsStayNoneWhenTheirMemoryIsReused) {
    std::vector<eng::Handle<eng::GameObject>> oldObjects;
    std::vector<eng::Handle<Probe>> oldProbes;
    std::vector<const void*> oldPlaces;
    for (int i = 0; i < 8; ++i) {
        Probe* p = MakeProbe("old" + std::to_string(i));
        oldObjects.emplace_back(p->gameObject());
        oldProbes.emplace_back(p);
        oldPlaces.push_back(p->gameObject());
        oldPlaces.push_back(p);
    }
    for (int i = 0; i < 8; i += 2) world.DestroyImmediate(oldObjects[static_cast<size_t>(i)].Get());
    for (int i = 1; i < 8; i += 2) world.Destroy(oldObjects[static_cast<size_t>(i)].Get());
    world.StepFrame(1.0f / 60);  // all freed now
    std::vector<Probe*> fresh;
    for (int i = 0; i < 16; ++i) fresh.push_back(MakeProbe("new" + std::to_string(i)));
    // Made and destroyed again within the frame, on top of the freed ones.
    world.DestroyImmediate(MakeProbe("brief")->gameObject());
    for (size_t i = 0; i < oldObjects.size(); ++i) {
        EXPECT_FALSE(oldObjects[i]) << i;
        EXPECT_EQ(oldProbes[i].Get(), nullptr) << i;
    }
    int reused = 0;
    for (Probe* p : fresh) {
        EXPECT_TRUE(eng::Handle<Probe>(p)) << p->tag();
        EXPECT_TRUE(eng::Handle<eng::GameObject>(p->gameObject())) << p->tag();
        EXPECT_EQ(p->gameObject()->name(), p->tag());
        for (const void* place : oldPlaces) reused += (place == p || place == p->gameObject());
    }
    // The sanitizer build keeps freed memory out of use, so the reuse is only counted.
    RecordProperty("reused", reused);
}

// Only `Get()` may ask about an object that may be gone. Reaching through the handle is a fault, caught where
// asserts are on even while the dead object's memory is still there to be read.
using DestructionDeathTest = DestructionTest;
// GoogleTest runs suites whose names end in "DeathTest" before the others, which is why this
// fixture has a second name. Each `EXPECT_DEATH` runs its statement in a child process, so the
// abort does not end the test and the next check starts from the same state.
TEST_F(DestructionDeathTest, ReachingThroughAHandleOfAGoneObjectAborts) {
    if (!eng::kAssertsEnabled) GTEST_SKIP() << "asserts are off in this build";
    Probe* p = MakeProbe("p");
    eng::Handle<Probe> handle = p;
    EXPECT_EQ(handle->tag(), "p");
    world.DestroyImmediate(p->gameObject());
    // `Get()` answers null for a gone object without aborting, in contrast to the two operators
    // below.
    ASSERT_EQ(handle.Get(), nullptr);
    EXPECT_DEATH(handle->Note("reached"), "Handle was dereferenced after its object was destroyed");
    EXPECT_DEATH((*handle).Note("reached"), "Handle was dereferenced after its object was destroyed");
    world.StepFrame(1.0f / 60);  // freed now
    EXPECT_DEATH(handle->Note("reached"), "Handle was dereferenced after its object was destroyed");
    // A handle that never held an object aborts as well; only the shared beginning of the message
    // is matched.
    EXPECT_DEATH(eng::Handle<Probe>()->Note("reached"), "Handle was dereferenced");
}

}  // namespace
}  // namespace enginetest
