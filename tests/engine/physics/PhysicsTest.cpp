#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "eng/physics/Physics.h"
#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;
constexpr float kStep = 0.02f;  // one physics step per frame

/// Writes every contact callback it gets as "<frame>:<tag>.<Callback>(<other object>)" and can act inside one.
class ContactLog : public eng::Component {
public:
    ContactLog(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    std::function<void(eng::Collider*)> onTriggerEnter;
    std::vector<eng::Collision> collisionEnters;
    int collisionStays = 0;

protected:
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerStay | ContactCallbacks::TriggerExit |
               ContactCallbacks::CollisionEnter | ContactCallbacks::CollisionStay | ContactCallbacks::CollisionExit;
    }
    void OnTriggerEnter(eng::Collider* other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(eng::Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(eng::Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const eng::Collision& c) override {
        Note("CollisionEnter", c.collider);
        collisionEnters.push_back(c);
    }
    void OnCollisionStay(const eng::Collision&) override { ++collisionStays; }
    void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", c.collider); }

private:
    void Note(const char* what, eng::Collider* other) {
        journal_->push_back(std::to_string(eng::Time::FrameCount()) + ":" + tag_ + "." + what + "(" +
                            other->gameObject()->name() + ")");
    }
    Journal* journal_;
    std::string tag_;
};

/// Runs a callback in every physics step, before the physics world moves anything.
class StepHook : public eng::Component {
public:
    explicit StepHook(std::function<void(StepHook&)> hook) : hook_(std::move(hook)) {}

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::FixedUpdate; }
    void OnFixedUpdate() override { hook_(*this); }

private:
    std::function<void(StepHook&)> hook_;
};

class PhysicsTest : public ::testing::Test {
public:
    eng::GameObject* Make(const std::string& name, eng::Vector3 position, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = world.CreateObject(name, parent ? parent->transform() : nullptr);
        go->transform()->SetPosition(position);
        return go;
    }
    eng::BoxCollider* Box(eng::GameObject* go, eng::Vector3 size, bool trigger = false) {
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    eng::Rigidbody* Body(eng::GameObject* go, bool gravity, bool kinematic = false) {
        auto* body = go->AddComponent<eng::Rigidbody>();
        body->useGravity = gravity;
        body->isKinematic = kinematic;
        return body;
    }
    ContactLog* Log(eng::GameObject* go, const std::string& tag) { return go->AddComponent<ContactLog>(&journal, tag); }
    void Steps(int n) { world.StepFrames(n, kStep); }
    /// Removes every object, for the next case of a table.
    void ClearScene() {
        for (eng::GameObject* go : world.PersistentScene()->RootObjects()) world.DestroyImmediate(go);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    Journal journal;  // first: the world's teardown may still write to it
    std::set<std::string> touches;
    eng::testing::World world;
};

// ---------------------------------------------------------------- triggers

struct MoverCase {
    const char* name;
    // Sets up the runner and the gate so that they approach each other by 0.1 a step.
    std::function<void(PhysicsTest&, eng::GameObject* runner, eng::GameObject* gate)> setUp;
};

TEST_F(PhysicsTest, TriggerContactsEnterStayAndExitAcrossSteps) {
    const MoverCase cases[] = {
        {"body moved by its velocity",
         [](PhysicsTest& t, eng::GameObject* runner, eng::GameObject*) {
             t.Body(runner, false)->velocity = {0, 0, 5};
         }},
        {"trigger moved by its transform towards a resting body",
         [](PhysicsTest& t, eng::GameObject* runner, eng::GameObject* gate) {
             t.Body(runner, false);
             gate->AddComponent<StepHook>([](StepHook& h) { h.transform()->Translate({0, 0, -0.1f}, true); });
         }},
        {"kinematic body moved by MovePosition",
         [](PhysicsTest& t, eng::GameObject* runner, eng::GameObject*) {
             auto* body = t.Body(runner, false, true);
             runner->AddComponent<StepHook>([body](StepHook&) {
                 body->MovePosition(body->position() + eng::Vector3{0, 0, 0.1f});
             });
         }},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        eng::GameObject* gate = Make("Gate", {0, 0, 1});
        Box(gate, {2, 2, 0.2f}, true);
        Log(gate, "gate");
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        runner->AddComponent<eng::SphereCollider>()->radius = 0.25f;
        Log(runner, "runner");
        c.setUp(*this, runner, gate);
        const int64_t start = eng::Time::FrameCount();
        Steps(20);
        // They overlap from the 7th step (0.7 apart) to the 13th (1.3), and part in the 14th.
        auto at = [&](int step) { return std::to_string(start + step) + ":"; };
        EXPECT_EQ(Count(at(7) + "gate.TriggerEnter(Runner)"), 1);
        EXPECT_EQ(Count(at(7) + "runner.TriggerEnter(Gate)"), 1);
        EXPECT_EQ(Count(at(14) + "runner.TriggerExit(Gate)"), 1);
        EXPECT_EQ(Count(at(14) + "gate.TriggerExit(Runner)"), 1);
        int stays = 0;
        for (const auto& e : journal) stays += e.find("runner.TriggerStay(Gate)") != std::string::npos;
        EXPECT_EQ(stays, 6);
        EXPECT_EQ(journal.size(), 16u) << ::testing::PrintToString(journal);
        ClearScene();
    }
}

struct EndCase {
    const char* name;
    std::function<void(eng::testing::World&, eng::GameObject* gate)> end;
    bool runnerTold;  // the runner gets an exit
    bool gateTold;    // the gate's own component gets an exit
};

TEST_F(PhysicsTest, ContactsEndedByDeactivationExitAndByDestructionEndSilently) {
    const EndCase cases[] = {
        {"gate object deactivated", [](eng::testing::World&, eng::GameObject* g) { g->SetActive(false); }, true, false},
        {"gate collider disabled",
         [](eng::testing::World&, eng::GameObject* g) { g->GetComponent<eng::Collider>()->SetEnabled(false); }, true,
         true},
        {"gate destroyed", [](eng::testing::World& w, eng::GameObject* g) { w.Destroy(g); }, false, false},
        {"gate collider destroyed",
         [](eng::testing::World& w, eng::GameObject* g) { w.Destroy(g->GetComponent<eng::Collider>()); }, false, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        Body(runner, false);
        Box(runner, {1, 1, 1});
        Log(runner, "runner");
        eng::GameObject* gate = Make("Gate", {0, 0, 0.5f});
        Box(gate, {2, 2, 1}, true);
        Log(gate, "gate");
        Steps(2);
        ASSERT_EQ(Count(std::to_string(eng::Time::FrameCount() - 1) + ":runner.TriggerEnter(Gate)"), 1);
        journal.clear();
        const eng::Handle<eng::GameObject> kept(gate);
        c.end(world, gate);
        Steps(3);  // a deferred destruction takes effect at the end of the first of these frames
        EXPECT_EQ(Count(std::to_string(eng::Time::FrameCount() - 2) + ":runner.TriggerExit(Gate)"),
                  c.runnerTold ? 1 : 0);
        EXPECT_EQ(Count(std::to_string(eng::Time::FrameCount() - 2) + ":gate.TriggerExit(Runner)"), c.gateTold ? 1 : 0);
        // Whatever is told comes in the first step; the steps after are silent.
        for (const std::string& e : journal)
            EXPECT_EQ(e.rfind(std::to_string(eng::Time::FrameCount() - 2) + ":", 0), 0u) << "told after the end: " << e;
        if (eng::GameObject* g = kept.Get(); g && !g->activeSelf()) {
            g->SetActive(true);  // shown again where it stood: met anew
            Steps(1);
            EXPECT_EQ(Count(std::to_string(eng::Time::FrameCount()) + ":runner.TriggerEnter(Gate)"), 1);
        }
        ClearScene();
    }
}

TEST_F(PhysicsTest, ContactsAreToldPairByPairInCreationOrderAndSkipWhatACallbackDestroyed) {
    eng::GameObject* runner = Make("Runner", {0, 0, 0});
    Body(runner, false);
    Box(runner, {1, 1, 1});
    Log(runner, "r1");
    eng::GameObject* first = Make("First", {0, 0, 0.2f});
    Box(first, {1, 1, 1}, true);
    ContactLog* firstLog = Log(first, "f");
    eng::GameObject* second = Make("Second", {0, 0, -0.2f});
    Box(second, {1, 1, 1}, true);
    Log(second, "s");
    Log(runner, "r2");  // made last: told last within each contact
    Steps(1);
    const Journal expected = {"1:r1.TriggerEnter(First)",  "1:f.TriggerEnter(Runner)", "1:r2.TriggerEnter(First)",
                              "1:r1.TriggerEnter(Second)", "1:s.TriggerEnter(Runner)", "1:r2.TriggerEnter(Second)"};
    EXPECT_EQ(journal, expected);

    // A callback that destroys its object at once: nobody is handed it afterwards, now or later.
    journal.clear();
    first->SetActive(false);
    Steps(1);
    first->SetActive(true);
    firstLog->onTriggerEnter = [&](eng::Collider*) { world.DestroyImmediate(first); };
    Steps(2);
    const Journal after = {"2:r1.TriggerExit(First)",  "2:r2.TriggerExit(First)",  "2:r1.TriggerStay(Second)",
                           "2:s.TriggerStay(Runner)",  "2:r2.TriggerStay(Second)", "3:r1.TriggerEnter(First)",
                           "3:f.TriggerEnter(Runner)", "3:r1.TriggerStay(Second)", "3:s.TriggerStay(Runner)",
                           "3:r2.TriggerStay(Second)", "4:r1.TriggerStay(Second)", "4:s.TriggerStay(Runner)",
                           "4:r2.TriggerStay(Second)"};
    EXPECT_EQ(journal, after);
}

TEST_F(PhysicsTest, CompoundCollidersReportForTheirBody) {
    eng::GameObject* parent = Make("Parent", {0, 0, 0});
    eng::Rigidbody* body = Body(parent, false);
    parent->AddComponent<eng::SphereCollider>()->radius = 0.6f;
    Log(parent, "parent");
    eng::GameObject* child = Make("Child", {0, 0, 1}, parent);
    eng::BoxCollider* childBox = Box(child, {1, 1, 1});
    Log(child, "child");
    eng::GameObject* wall = Make("Wall", {0, 0, 1.5f});
    Box(wall, {2, 2, 0.5f}, true);
    Log(wall, "wall");
    Steps(1);
    EXPECT_EQ(childBox->attachedRigidbody(), body);
    // The parent's own sphere overlaps the child's box, but shapes of one body never meet each other.
    const Journal expected = {"1:parent.TriggerEnter(Wall)", "1:child.TriggerEnter(Wall)",
                              "1:wall.TriggerEnter(Child)"};
    EXPECT_EQ(journal, expected);
}

/// Changes what the other side of a contact belongs to, in its first collision callback.
class BodyChanger : public eng::Component {
public:
    explicit BodyChanger(std::function<void(eng::Collider* other)> change) : change_(std::move(change)) {}

protected:
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::CollisionEnter; }
    void OnCollisionEnter(const eng::Collision& c) override { change_(c.collider); }

private:
    std::function<void(eng::Collider*)> change_;
};

/// Keeps the body each collision callback was told the other side belongs to.
class BodySeer : public eng::Component {
public:
    std::vector<eng::Rigidbody*> seen;

protected:
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::CollisionEnter; }
    void OnCollisionEnter(const eng::Collision& c) override { seen.push_back(c.rigidbody); }
};

struct BodyChangeCase {
    const char* name;
    bool wallBody;  // the wall stands on a kinematic body of its own
    // Changes the wall in the runner's first callback; returns the body the runner's next callback must see.
    std::function<eng::Rigidbody*(eng::testing::World&, eng::GameObject* wall, eng::GameObject* frame)> change;
};

TEST_F(PhysicsTest, TheBodyACollisionTellsFollowsWhatAnEarlierCallbackOfItChanged) {
    const BodyChangeCase cases[] = {
        {"nothing changed", true,
         [](eng::testing::World&, eng::GameObject* w, eng::GameObject*) { return w->GetComponent<eng::Rigidbody>(); }},
        {"the wall's body disabled", true,
         [](eng::testing::World&, eng::GameObject* w, eng::GameObject*) -> eng::Rigidbody* {
             w->GetComponent<eng::Rigidbody>()->SetEnabled(false);
             return nullptr;
         }},
        {"the wall's body destroyed: the frame's above it is the wall's now", true,
         [](eng::testing::World& scene, eng::GameObject* w, eng::GameObject* f) {
             scene.DestroyImmediate(w->GetComponent<eng::Rigidbody>());
             return f->GetComponent<eng::Rigidbody>();
         }},
        {"a body added to the static wall", false,
         [](eng::testing::World&, eng::GameObject* w, eng::GameObject*) {
             auto* body = w->AddComponent<eng::Rigidbody>();
             body->isKinematic = true;
             return body;
         }},
        {"the static wall put under the frame", false,
         [](eng::testing::World&, eng::GameObject* w, eng::GameObject* f) {
             w->transform()->SetParent(f->transform());
             return f->GetComponent<eng::Rigidbody>();
         }},
        {"the frame's body disabled, under which the wall was put", false,
         [](eng::testing::World&, eng::GameObject* w, eng::GameObject* f) -> eng::Rigidbody* {
             w->transform()->SetParent(f->transform());
             f->GetComponent<eng::Rigidbody>()->SetEnabled(false);
             return nullptr;
         }},
    };
    for (const BodyChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A kinematic frame far off; the wall hangs from it only in the cases that say so.
        eng::GameObject* frame = Make("Frame", {0, 20, 0});
        Body(frame, false, true);
        eng::GameObject* wall = Make("Wall", {0, 0, 0.9f}, c.wallBody ? frame : nullptr);
        if (c.wallBody) Body(wall, false, true);
        Box(wall, {4, 4, 1});
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        Body(runner, false);
        Box(runner, {1, 1, 1});
        eng::Rigidbody* expected = nullptr;
        runner->AddComponent<BodyChanger>([&](eng::Collider*) { expected = c.change(world, wall, frame); });
        auto* seer = runner->AddComponent<BodySeer>();
        Steps(2);
        ASSERT_EQ(seer->seen.size(), 1u);
        EXPECT_EQ(seer->seen[0], expected);
        ClearScene();
    }
}

// ---------------------------------------------------------------- kept shapes

struct ReshapeCase {
    const char* name;
    eng::Vector3 rigAt;   // the parent rig's position
    eng::Vector3 gateAt;  // the gate's position below the rig
    // Brings the gate onto the resting runner, then back.
    std::function<void(eng::GameObject* rig, eng::GameObject* gate, bool onto)> change;
};

TEST_F(PhysicsTest, ShapesChangedBetweenStepsMeetAtTheirNewShape) {
    const ReshapeCase cases[] = {
        {"box size",
         {0, 0, 0},
         {0, 0, 3},
         [](eng::GameObject*, eng::GameObject* g, bool onto) {
             g->GetComponent<eng::BoxCollider>()->size = {2, 2, onto ? 7.0f : 1.0f};
         }},
        {"collider centre",
         {0, 0, 0},
         {0, 0, 3},
         [](eng::GameObject*, eng::GameObject* g, bool onto) {
             g->GetComponent<eng::BoxCollider>()->center = {0, 0, onto ? -3.0f : 0.0f};
         }},
        {"own position",
         {0, 0, 0},
         {0, 0, 3},
         [](eng::GameObject*, eng::GameObject* g, bool onto) {
             g->transform()->SetLocalPosition({0, 0, onto ? 0.0f : 3.0f});
         }},
        {"parent position",
         {0, 0, 0},
         {0, 0, 3},
         [](eng::GameObject* rig, eng::GameObject*, bool onto) {
             rig->transform()->SetPosition({0, 0, onto ? -3.0f : 0.0f});
         }},
        {"parent scale",
         {0, 0, 0},
         {0, 0, 3},
         [](eng::GameObject* rig, eng::GameObject*, bool onto) {
             rig->transform()->SetLocalScale({1, 1, onto ? 0.1f : 1.0f});
         }},
        {"parent rotation",
         {0, 0, 1.5f},
         {0, 0, 1.5f},
         [](eng::GameObject* rig, eng::GameObject*, bool onto) {
             rig->transform()->SetRotation(eng::Quaternion::Euler(0, onto ? 180.0f : 0.0f, 0));
         }},
        {"taken from its parent",
         {0, 0, 5},
         {0, 0, 0.3f},
         [](eng::GameObject* rig, eng::GameObject* g, bool onto) {
             g->transform()->SetParent(onto ? nullptr : rig->transform(), false);
         }},
    };
    for (const ReshapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        Body(runner, false);
        runner->AddComponent<eng::SphereCollider>()->radius = 0.5f;
        Log(runner, "runner");
        eng::GameObject* rig = Make("Rig", c.rigAt);
        eng::GameObject* gate = Make("Gate", {}, rig);
        gate->transform()->SetLocalPosition(c.gateAt);
        Box(gate, {2, 2, 1}, true);
        Steps(2);
        ASSERT_EQ(journal, Journal{});
        c.change(rig, gate, true);
        Steps(2);
        const int64_t met = eng::Time::FrameCount() - 1;
        c.change(rig, gate, false);
        Steps(2);
        const Journal expected = {std::to_string(met) + ":runner.TriggerEnter(Gate)",
                                  std::to_string(met + 1) + ":runner.TriggerStay(Gate)",
                                  std::to_string(met + 2) + ":runner.TriggerExit(Gate)"};
        EXPECT_EQ(journal, expected);
        ClearScene();
    }
}

struct BoundsCase {
    const char* name;
    // Changes the box (on `box`, below `rig`) after the steps that kept its shape.
    std::function<void(eng::GameObject* rig, eng::GameObject* box)> change;
};

// A collider's box is the kept shape's while nothing it is made of changed, and is made anew otherwise: it must
// read as that of a collider made there and then.
TEST_F(PhysicsTest, ACollidersBoundsFollowEveryChangeSinceTheLastStep) {
    auto size = [](eng::GameObject* b) { return b->GetComponents<eng::BoxCollider>().front(); };
    const BoundsCase cases[] = {
        {"nothing", [](eng::GameObject*, eng::GameObject*) {}},
        {"box size",
         [&](eng::GameObject*, eng::GameObject* b) {
             size(b)->size = {3, 1, 2};
         }},
        {"collider centre",
         [&](eng::GameObject*, eng::GameObject* b) {
             size(b)->center = {0, 1, 0};
         }},
        {"own position",
         [](eng::GameObject*, eng::GameObject* b) {
             b->transform()->SetLocalPosition({1, 2, 3});
         }},
        {"parent position",
         [](eng::GameObject* r, eng::GameObject*) {
             r->transform()->SetPosition({4, 0, 0});
         }},
        {"parent rotation",
         [](eng::GameObject* r, eng::GameObject*) { r->transform()->SetRotation(eng::Quaternion::Euler(0, 30, 10)); }},
        {"parent scale",
         [](eng::GameObject* r, eng::GameObject*) {
             r->transform()->SetLocalScale({2, 1, 0.5f});
         }},
        {"taken from its parent", [](eng::GameObject*, eng::GameObject* b) { b->transform()->SetParent(nullptr); }},
        {"deactivated", [](eng::GameObject*, eng::GameObject* b) { b->SetActive(false); }},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* rig = Make("Rig", {0, 5, 0});
        rig->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
        eng::GameObject* box = Make("Box", {}, rig);
        box->transform()->SetLocalPosition({0.5f, 0, -1});
        Box(box, {1, 2, 1});
        // A falling body with a turned box: the step moves its shape by hand before making it again.
        eng::GameObject* faller = Make("Faller", {3, 8, 0});
        faller->transform()->SetRotation(eng::Quaternion::Euler(20, 0, 0));
        Body(faller, true);
        Box(faller, {1, 1, 1});
        Steps(3);
        c.change(rig, box);
        for (eng::GameObject* go : {box, faller}) {
            const eng::Bounds kept = size(go)->bounds();
            eng::BoxCollider* made = Box(go, size(go)->size);
            made->center = size(go)->center;
            EXPECT_EQ(kept, made->bounds()) << go->name();
            world.DestroyImmediate(made);
        }
        ClearScene();
    }
}

struct StateCase {
    const char* name;
    // Ends the contact of the runner (a body) with the wall (a solid box), then brings it back.
    std::function<void(eng::testing::World&, eng::GameObject* runner, eng::GameObject* wall, bool back)> change;
};

TEST_F(PhysicsTest, ContactsFollowBodiesCollidersAndLayersChangingMidRun) {
    const StateCase cases[] = {
        {"wall collider disabled", [](eng::testing::World&, eng::GameObject*, eng::GameObject* w,
                                      bool back) { w->GetComponent<eng::Collider>()->SetEnabled(back); }},
        {"runner collider disabled", [](eng::testing::World&, eng::GameObject* r, eng::GameObject*,
                                        bool back) { r->GetComponent<eng::Collider>()->SetEnabled(back); }},
        {"runner body disabled: its shape turns static",
         [](eng::testing::World&, eng::GameObject* r, eng::GameObject*, bool back) {
             r->GetComponent<eng::Rigidbody>()->SetEnabled(back);
         }},
        {"runner body destroyed, then a new one added",
         [](eng::testing::World& w, eng::GameObject* r, eng::GameObject*, bool back) {
             if (back)
                 r->AddComponent<eng::Rigidbody>()->useGravity = false;
             else
                 w.DestroyImmediate(r->GetComponent<eng::Rigidbody>());
         }},
        {"of the runner's two bodies the first disabled: the second does not take its shape",
         [](eng::testing::World&, eng::GameObject* r, eng::GameObject*, bool back) {
             if (!back) r->AddComponent<eng::Rigidbody>()->useGravity = false;
             r->GetComponents<eng::Rigidbody>().front()->SetEnabled(back);
         }},
        {"runner moved to another layer that ignores the wall's",
         [](eng::testing::World&, eng::GameObject* r, eng::GameObject*, bool back) { r->SetLayer(back ? 0 : 8); }},
        {"wall turned into a trigger (one only touching it never meets)",
         [](eng::testing::World&, eng::GameObject*, eng::GameObject* w, bool back) {
             w->GetComponent<eng::Collider>()->isTrigger = !back;
         }},
    };
    eng::Physics::IgnoreLayerCollision(8, 0);
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        eng::GameObject* wall = Make("Wall", {0, 0, 0.9f});
        Box(wall, {4, 4, 1});
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        Body(runner, false);
        Box(runner, {1, 1, 1});
        Log(runner, "runner");
        Steps(2);
        const std::string start = std::to_string(eng::Time::FrameCount() - 1);
        c.change(world, runner, wall, false);
        Steps(1);
        const std::string off = std::to_string(eng::Time::FrameCount());
        c.change(world, runner, wall, true);
        Steps(1);
        const std::string on = std::to_string(eng::Time::FrameCount());
        Journal expected = {start + ":runner.CollisionEnter(Wall)", off + ":runner.CollisionExit(Wall)",
                            on + ":runner.CollisionEnter(Wall)"};
        EXPECT_EQ(journal, expected);
        ClearScene();
    }
}

TEST_F(PhysicsTest, ObjectsMadeInAContactCallbackJoinAtTheNextStep) {
    eng::GameObject* runner = Make("Runner", {0, 0, 0});
    Body(runner, false);
    runner->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    Log(runner, "runner");
    eng::GameObject* gate = Make("Gate", {0, 0, 0});
    Box(gate, {1, 1, 1}, true);
    ContactLog* gateLog = Log(gate, "gate");
    gateLog->onTriggerEnter = [&](eng::Collider*) {
        gateLog->onTriggerEnter = nullptr;
        eng::GameObject* late = Make("Late", {0, 0, 0.2f});
        Box(late, {1, 1, 1}, true);
        Log(late, "late");
    };
    Steps(2);
    const Journal expected = {"1:runner.TriggerEnter(Gate)", "1:gate.TriggerEnter(Runner)",
                              "2:runner.TriggerStay(Gate)",  "2:gate.TriggerStay(Runner)",
                              "2:runner.TriggerEnter(Late)", "2:late.TriggerEnter(Runner)"};
    EXPECT_EQ(journal, expected);
}

TEST_F(PhysicsTest, ManyBodiesAreToldInCreationOrderWhereverTheyStand) {
    // Bodies made in an order that is neither their order along any axis nor the reverse of it.
    eng::GameObject* zone = Make("Zone", {0, 0, 0});
    Box(zone, {40, 40, 40}, true);
    Journal expected;
    constexpr int kBodies = 60;
    for (int i = 0; i < kBodies; ++i) {
        const int place = (i * 37) % kBodies;
        const std::string name = "Body" + std::to_string(i);
        eng::GameObject* go = Make(name, {static_cast<float>(place % 4) * 3 - 5, static_cast<float>(place % 5) * 2 - 4,
                                          static_cast<float>(place) * 0.5f - 15});
        Body(go, false);
        Box(go, {0.4f, 0.4f, 0.4f});
        Log(go, name);
        expected.push_back("1:" + name + ".TriggerEnter(Zone)");
    }
    Steps(1);
    EXPECT_EQ(journal, expected);
}

// ---------------------------------------------------------------- many shapes

// A trigger box of a crowd: of a free body at rest (without gravity) or static. Triggers push nothing, so every
// overlapping pair with a body in it shows in the first step.
struct Placed {
    eng::Vector3 at, size;
    bool body;
};

struct CrowdCase {
    const char* name;
    std::vector<Placed> (*layout)();
};

// Centres on whole steps and sizes of 1.4 and 0.4: two boxes overlap along an axis by at least 0.1 or miss by
// as much, so which pairs overlap is plain to tell.
std::vector<Placed> FewBodiesAmongShapes() {
    std::vector<Placed> crowd;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 20; ++z) crowd.push_back({{float(x), 0, float(z)}, {1.4f, 1.4f, 1.4f}, false});
    for (eng::Vector3 at : {eng::Vector3{2, 1, 3}, eng::Vector3{7, 0, 12}, eng::Vector3{4.5f, 0.5f, 19.5f}})
        crowd.push_back({at, {0.4f, 0.4f, 0.4f}, true});
    return crowd;
}

std::vector<Placed> LongRow() {
    std::vector<Placed> crowd;
    for (int z = 0; z < 300; ++z) {
        crowd.push_back({{0, 0, float(z)}, {1.4f, 1.4f, 1.4f}, true});
        if (z % 10 == 0) crowd.push_back({{0, -1, z + 4.5f}, {4, 0.4f, 9.4f}, false});  // floors under them
    }
    return crowd;
}

std::vector<Placed> DenseBlock(eng::Vector3 origin) {
    std::vector<Placed> crowd;
    crowd.push_back({origin + eng::Vector3{3.5f, -0.75f, 3.5f}, {12, 0.5f, 12}, false});  // a floor under all
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            for (int z = 0; z < 8; ++z) {
                const float side = (x + y + z) % 2 ? 0.4f : 1.4f;
                crowd.push_back({origin + eng::Vector3{float(x), float(y), float(z)}, {side, side, side}, true});
            }
    // Two long bodies crossing along the block's faces and a tall static post, far larger than the rest.
    crowd.push_back({origin + eng::Vector3{3.5f, 3.45f, -0.65f}, {9, 0.4f, 0.4f}, true});
    crowd.push_back({origin + eng::Vector3{-0.65f, 3.45f, 3.5f}, {0.4f, 0.4f, 9}, true});
    crowd.push_back({origin + eng::Vector3{-0.6f, 3.5f, 2}, {0.4f, 12, 0.4f}, false});
    crowd.push_back({origin + eng::Vector3{40, 40, 40}, {30, 1, 30}, false});  // meets nothing
    return crowd;
}

TEST_F(PhysicsTest, CrowdsAreToldEveryOverlapInCreationOrderHoweverTheyLie) {
    const CrowdCase cases[] = {
        {"a few bodies among many shapes", FewBodiesAmongShapes},
        {"a long row with floors", LongRow},
        {"a dense block with larger shapes around it",
         [] {
             return DenseBlock({0, 0, 0});
         }},
        {"the same block on the far negative side",
         [] {
             return DenseBlock({-20000.5f, -300, -70000});
         }},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        const std::vector<Placed> crowd = c.layout();
        for (size_t i = 0; i < crowd.size(); ++i) {
            const std::string name = (crowd[i].body ? "B" : "S") + std::to_string(i);
            eng::GameObject* go = Make(name, crowd[i].at);
            if (crowd[i].body) {
                Body(go, false);
                Log(go, name);
            }
            Box(go, crowd[i].size, true);
        }
        // Pairs by creation order, each told to the body side(s) in the same order.
        const std::string frame = std::to_string(eng::Time::FrameCount() + 1) + ":";
        Journal expected;
        for (size_t i = 0; i < crowd.size(); ++i)
            for (size_t j = i + 1; j < crowd.size(); ++j) {
                const Placed& a = crowd[i];
                const Placed& b = crowd[j];
                if (!a.body && !b.body) continue;
                bool overlap = true;
                for (int axis = 0; axis < 3; ++axis) {
                    auto at = [axis](eng::Vector3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
                    const double slack = (double(at(a.size)) + at(b.size)) / 2 - std::abs(double(at(a.at)) - at(b.at));
                    ASSERT_GT(std::abs(slack), 0.05) << "boxes " << i << " and " << j << " nearly touch";
                    overlap = overlap && slack > 0;
                }
                if (!overlap) continue;
                const std::string ai = (a.body ? "B" : "S") + std::to_string(i);
                const std::string bj = (b.body ? "B" : "S") + std::to_string(j);
                if (a.body) expected.push_back(frame + ai + ".TriggerEnter(" + bj + ")");
                if (b.body) expected.push_back(frame + bj + ".TriggerEnter(" + ai + ")");
            }
        Steps(1);
        EXPECT_EQ(journal.size(), expected.size());
        const auto [seen, wanted] = std::mismatch(journal.begin(), journal.end(), expected.begin(), expected.end());
        if (seen != journal.end() || wanted != expected.end())
            ADD_FAILURE() << "first difference: " << (seen != journal.end() ? *seen : "none") << " where "
                          << (wanted != expected.end() ? *wanted : "none") << " was expected";
        ClearScene();
    }
}

// Writes the pairs of objects whose shapes touch in each step, by name, the smaller name first.
class TouchLog : public eng::Component {
public:
    explicit TouchLog(std::set<std::string>* pairs) : pairs_(pairs) {}

protected:
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerStay;
    }
    void OnTriggerEnter(eng::Collider* other) override { Note(other); }
    void OnTriggerStay(eng::Collider* other) override { Note(other); }

private:
    void Note(eng::Collider* other) {
        const std::string a = gameObject()->name(), b = other->gameObject()->name();
        pairs_->insert(a < b ? a + "|" + b : b + "|" + a);
    }
    std::set<std::string>* pairs_;
};

struct ChangeCase {
    const char* name;
    // Acts on the scene before the step `step` (counted from 1); most steps it does nothing.
    std::function<void(PhysicsTest&, int step)> change;
};

// Bodies on a lattice among static shapes, some asleep, some kinematic, changed one way or another while the
// rest stand still: every step the pairs told are those that overlap, as comparing every pair finds them. All
// shapes are triggers, so nothing pushes and the overlaps stay plain to tell (by 0.1 at least, either way).
TEST_F(PhysicsTest, PairsOfStillAndChangedShapesAreThoseThatOverlapStepByStep) {
    // By name as made: a deactivated object is not found by name.
    std::map<std::string, eng::GameObject*> made;
    auto at = [&](PhysicsTest&, const char* name) { return made.at(name); };
    auto body = [&](PhysicsTest& t, const char* name) { return at(t, name)->GetComponent<eng::Rigidbody>(); };
    auto shift = [&](PhysicsTest& t, const char* name, eng::Vector3 by) {
        eng::GameObject* go = at(t, name);
        go->transform()->SetPosition(go->transform()->position() + by);
    };
    // Step 30 comes after the free bodies fell asleep (25 still steps); the changes after it meet sleepers.
    const ChangeCase cases[] = {
        {"nothing changes", [](PhysicsTest&, int) {}},
        {"a sleeping body moved by its transform, and back",
         [&](PhysicsTest& t, int step) {
             if (step == 30) shift(t, "Free1", {1, 0, 0});
             if (step == 31) shift(t, "Free1", {0, 0, 1});
             if (step == 34) shift(t, "Free1", {-1, 0, -1});
         }},
        {"a large sleeping body moved onto others",
         [&](PhysicsTest& t, int step) {
             if (step == 30) shift(t, "Large", {-2, 0, 0});
         }},
        {"a kinematic body moved by a move request, then left still",
         [&](PhysicsTest& t, int step) {
             eng::Rigidbody* b = body(t, "Kinematic");
             if (step == 30 || step == 31) b->MovePosition(b->position() + eng::Vector3{0, 0, 1});
         }},
        {"a static shape moved under sleepers",
         [&](PhysicsTest& t, int step) {
             if (step == 30) shift(t, "Static7", {1, 0, 1});
             if (step == 35) shift(t, "Static7", {-1, 0, 0});
         }},
        {"every static shape moved at once, then one of them, then all back",
         [&](PhysicsTest& t, int step) {
             for (int k = 0; k < 25; ++k) {
                 const std::string name = "Static" + std::to_string(k);
                 if (step == 30 || step == 33) shift(t, name.c_str(), {0, 0, step == 30 ? 1.0f : -1.0f});
                 if (step == 31 && k == 6) shift(t, name.c_str(), {0, 0, -1});
                 if (step == 32 && k == 6) shift(t, name.c_str(), {0, 0, 1});
             }
         }},
        {"a body destroyed and one made",
         [&](PhysicsTest& t, int step) {
             if (step == 30) {
                 t.world.DestroyImmediate(at(t, "Free2"));
                 made.erase("Free2");
             }
             if (step == 32) {
                 eng::GameObject* go = t.Make("Late", {2.5f, 0, 2.5f});
                 t.Body(go, false);
                 t.Box(go, {0.4f, 0.4f, 0.4f}, true);
                 go->AddComponent<TouchLog>(&t.touches);
             }
         }},
        {"a shape disabled and an object deactivated, then back",
         [&](PhysicsTest& t, int step) {
             if (step == 30) at(t, "Free3")->GetComponent<eng::BoxCollider>()->SetEnabled(false);
             if (step == 31) at(t, "Static12")->SetActive(false);
             if (step == 33) at(t, "Free3")->GetComponent<eng::BoxCollider>()->SetEnabled(true);
             if (step == 34) at(t, "Static12")->SetActive(true);
         }},
        {"a sleeping body made kinematic and a kinematic one made free",
         [&](PhysicsTest& t, int step) {
             if (step == 30) body(t, "Free1")->isKinematic = true;
             if (step == 30) body(t, "Kinematic")->isKinematic = false;
             if (step == 32) shift(t, "Free1", {0, 0, 1});
         }},
        {"a static shape destroyed and another made in the same step, the list as long as before",
         [&](PhysicsTest& t, int step) {
             if (step != 30) return;
             t.world.DestroyImmediate(at(t, "Static3"));
             made.erase("Static3");
             t.Box(made["Late"] = t.Make("Late", {2, 0, 2}), {1.4f, 1.4f, 1.4f}, true);
         }},
        {"static shapes alike at one place: one moved off and back, one switched off and on, one destroyed",
         [&](PhysicsTest& t, int step) {
             for (int k = 0; step == 28 && k < 4; ++k) {
                 const std::string name = "Twin" + std::to_string(k);
                 t.Box(made[name] = t.Make(name, {2, 0, 3}), {1.4f, 1.4f, 1.4f}, true);
             }
             if (step == 31) shift(t, "Twin1", {0, 0, -2});
             if (step == 32) at(t, "Twin2")->SetActive(false);
             if (step == 34) shift(t, "Twin1", {0, 0, 2});
             if (step == 35) at(t, "Twin2")->SetActive(true);
             if (step == 36) {
                 t.world.DestroyImmediate(at(t, "Twin0"));
                 made.erase("Twin0");
             }
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        made.clear();
        touches.clear();
        // Static boxes on whole steps, 1.4 wide: neighbours overlap each other (static pairs are never told).
        int n = 0;
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z) {
                const std::string name = "Static" + std::to_string(n++);
                eng::GameObject* go = made[name] = Make(name, {float(x), 0, float(z)});
                Box(go, {1.4f, 1.4f, 1.4f}, true);
                go->AddComponent<TouchLog>(&touches);
            }
        // Small bodies on half steps meet the four static boxes around them; the large one meets its neighbours.
        const std::pair<const char*, eng::Vector3> bodies[] = {
            {"Free1", {0.5f, 0, 0.5f}}, {"Free2", {1.5f, 0, 3.5f}},     {"Free3", {3.5f, 0, 1.5f}},
            {"Large", {3.5f, 0, 3.5f}}, {"Kinematic", {0.5f, 0, 2.5f}},
        };
        for (const auto& [name, place] : bodies) {
            eng::GameObject* go = made[name] = Make(name, place);
            Body(go, false, std::string_view(name) == "Kinematic");
            const float side = std::string_view(name) == "Large" ? 1.4f : 0.4f;
            Box(go, {side, side, side}, true);
            go->AddComponent<TouchLog>(&touches);
        }
        // Small free bodies on the other half steps, enough that the search keeps the pairs of what stood still.
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 4; ++z) {
                const eng::Vector3 place{x + 0.5f, 0, z + 0.5f};
                if (std::ranges::any_of(bodies, [&](const auto& b) { return b.second == place; })) continue;
                const std::string name = "Rest" + std::to_string(x) + std::to_string(z);
                eng::GameObject* go = made[name] = Make(name, place);
                Body(go, false);
                Box(go, {0.4f, 0.4f, 0.4f}, true);
                go->AddComponent<TouchLog>(&touches);
            }
        for (int step = 1; step <= 40; ++step) {
            c.change(*this, step);
            touches.clear();
            Steps(1);
            std::vector<eng::Collider*> live;
            for (eng::GameObject* go : world.PersistentScene()->RootObjects())
                if (auto* box = go->GetComponent<eng::BoxCollider>(); box && box->isActiveAndEnabled())
                    live.push_back(box);
            std::set<std::string> expected;
            for (size_t i = 0; i < live.size(); ++i)
                for (size_t j = i + 1; j < live.size(); ++j) {
                    if (!live[i]->attachedRigidbody() && !live[j]->attachedRigidbody()) continue;
                    const eng::Bounds a = live[i]->bounds(), b = live[j]->bounds();
                    bool overlap = true;
                    for (int axis = 0; axis < 3; ++axis) {
                        auto on = [axis](eng::Vector3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
                        const float slack = on(a.extents) + on(b.extents) - std::abs(on(a.center) - on(b.center));
                        ASSERT_GT(std::abs(slack), 0.05f) << "step " << step << ": shapes nearly touch";
                        overlap = overlap && slack > 0;
                    }
                    if (!overlap) continue;
                    const std::string x = live[i]->gameObject()->name(), y = live[j]->gameObject()->name();
                    expected.insert(x < y ? x + "|" + y : y + "|" + x);
                }
            ASSERT_EQ(touches, expected) << "step " << step;
        }
        EXPECT_TRUE(body(*this, "Free3")->IsSleeping());
    }
}

// ---------------------------------------------------------------- shapes meeting

// How a body's shape meets a static box, seen from the body, after one step.
struct Touch {
    bool met = false;
    eng::Vector3 normal, point, at;
    float separation = 0;
};

struct TouchCase {
    const char* name;
    eng::Vector3 bodyAt;  // from the box's centre
    // Adds the body's shape.
    void (*shape)(eng::GameObject* body);
};

TEST_F(PhysicsTest, ShapesMeetABoxAlikeWhetherItIsTurnedOrNot) {
    auto cube = [](eng::GameObject* b) { b->AddComponent<eng::BoxCollider>()->size = {1, 1, 1}; };
    auto standing = [](eng::GameObject* b) { b->AddComponent<eng::CapsuleCollider>()->radius = 0.5f; };
    auto lying = [](eng::GameObject* b) {
        auto* capsule = b->AddComponent<eng::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 3;
        capsule->direction = 0;
    };
    auto tilted = [](eng::GameObject* b) {
        b->transform()->SetRotation(eng::Quaternion::Euler(0, 0, 30));
        b->AddComponent<eng::CapsuleCollider>()->radius = 0.5f;
    };
    // A 2-unit cube away from the origin: turned a quarter about y it covers the same space, but only the
    // unturned one has the world's axes exactly.
    const eng::Vector3 boxAt{10.5f, -3.25f, 7.75f};
    const TouchCase cases[] = {
        {"cube resting on top, just apart", {0.3f, 1.504f, -0.2f}, cube},
        {"cube sunk into the top", {0.3f, 1.45f, -0.2f}, cube},
        {"cube beside a face, just apart", {1.505f, 0.2f, 0.1f}, cube},
        {"cube past an edge, just apart", {1.505f, 1.3f, 0.1f}, cube},
        {"cube at a corner, overlapping", {1.45f, 1.4f, 1.47f}, cube},
        {"capsule standing on top, just apart", {0.2f, 2.005f, 0.3f}, standing},
        {"capsule standing on top, sunk in", {0.2f, 1.96f, 0.3f}, standing},
        {"capsule hanging under it", {0.2f, -2.006f, 0.3f}, standing},
        {"capsule beside a face", {1.506f, 0.4f, 0.3f}, standing},
        {"capsule lying across the top", {0.4f, 1.305f, 0.1f}, lying},
        {"capsule tilted over an edge", {1.15f, 1.65f, 0.1f}, tilted},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Touch seen[2];
        for (int turned = 0; turned < 2; ++turned) {
            eng::GameObject* box = Make("Box", boxAt);
            if (turned) box->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
            Box(box, {2, 2, 2});
            eng::GameObject* body = Make("Body", boxAt + c.bodyAt);
            Body(body, false);
            c.shape(body);
            ContactLog* log = Log(body, "body");
            Steps(1);
            Touch& t = seen[turned];
            t.at = body->transform()->position();
            if ((t.met = !log->collisionEnters.empty())) {
                const eng::ContactPoint p = log->collisionEnters[0].GetContact(0);
                t.normal = p.normal;
                t.point = p.point;
                t.separation = p.separation;
            }
            ClearScene();
        }
        ASSERT_TRUE(seen[0].met);
        ASSERT_TRUE(seen[1].met);
        for (int axis = 0; axis < 3; ++axis) {
            auto at = [axis](eng::Vector3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
            EXPECT_NEAR(at(seen[0].normal), at(seen[1].normal), 1e-3f) << "normal " << axis;
            EXPECT_NEAR(at(seen[0].point), at(seen[1].point), 1e-3f) << "point " << axis;
            EXPECT_NEAR(at(seen[0].at), at(seen[1].at), 1e-4f) << "position " << axis;
        }
        EXPECT_NEAR(seen[0].separation, seen[1].separation, 1e-4f);
        EXPECT_LE(seen[0].separation, 0.01f);   // touching within the contact offset
        EXPECT_GT(seen[0].separation, -1e-3f);  // pushed out of anything sunk in
    }
}

// ---------------------------------------------------------------- solid response

struct RunCase {
    float speed;      // forward units per second
    float thickness;  // of every floor box
    float dropSpeed;  // initial downward speed, from 3 units above the floor
};

TEST_F(PhysicsTest, RunnerStandsOnAndRunsAlongOrientedBoxesWithoutFallingThrough) {
    const RunCase cases[] = {{10, 1.0f, 0}, {25, 0.1f, 50}, {60, 0.05f, 120}};
    for (const RunCase& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        // Three platforms top at y 0, the middle one turned a quarter (its size swapped to cover the same ground).
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* floor = Make("Floor" + std::to_string(i), {0, -c.thickness / 2, 5.0f + 10.0f * i});
            if (i == 1) {
                floor->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
                Box(floor, {10, c.thickness, 4});
            } else {
                Box(floor, {4, c.thickness, 10});
            }
        }
        eng::GameObject* runner = Make("Runner", {0, 4, 1});
        eng::Rigidbody* body = Body(runner, true);
        body->velocity = {0, -c.dropSpeed, 0};
        auto* capsule = runner->AddComponent<eng::CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2.0f;
        ContactLog* log = Log(runner, "runner");
        Steps(40);  // lands and settles
        EXPECT_NEAR(runner->transform()->position().y, 1.0f, 0.05f);
        EXPECT_EQ(log->collisionEnters.size(), 1u);
        // The run sets the velocity every step, as the runner's input does, keeping the fall for gravity.
        runner->AddComponent<StepHook>([body, c](StepHook&) { body->velocity = {0, body->velocity.y, c.speed}; });
        float lowest = 10, highest = -10;
        while (runner->transform()->position().z < 28.0f) {
            Steps(1);
            const float y = runner->transform()->position().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        EXPECT_GT(lowest, 0.95f);
        EXPECT_LT(highest, 1.05f);
        EXPECT_NEAR(body->velocity.z, c.speed, 1e-3f);
        ClearScene();
    }
}

TEST_F(PhysicsTest, BodySlidesAlongAWallItRunsInto) {
    eng::GameObject* wall = Make("Wall", {2.5f, 0, 0});
    wall->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
    Box(wall, {40, 4, 1});  // its face at x = 2
    eng::GameObject* runner = Make("Runner", {0, 0, 0});
    eng::Rigidbody* body = Body(runner, false);
    runner->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    runner->AddComponent<StepHook>([body](StepHook&) { body->velocity = {5, 0, 10}; });
    Steps(50);
    EXPECT_NEAR(runner->transform()->position().x, 1.5f, 0.02f);
    EXPECT_NEAR(runner->transform()->position().z, 10.0f, 0.02f);
    EXPECT_NEAR(body->velocity.x, 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, GravityMovesFreeBodiesAndLeavesKinematicOnesToTheirMoves) {
    eng::GameObject* falling = Make("Falling", {0, 0, 0});
    eng::Rigidbody* free = Body(falling, true);
    eng::GameObject* floating = Make("Floating", {0, 0, 0});
    Body(floating, false);
    eng::GameObject* carried = Make("Carried", {0, 0, 0});
    eng::Rigidbody* kinematic = Body(carried, true, true);
    kinematic->AddForce({0, 100, 0}, eng::ForceMode::VelocityChange);  // ignored: code moves it
    Steps(49);
    kinematic->MovePosition({3, 0, 0});
    EXPECT_EQ(carried->transform()->position(), eng::Vector3{});  // the move waits for the step
    Steps(1);
    // 50 steps of 0.02 s: the speed after one second, each step's fall at that step's speed.
    EXPECT_NEAR(free->velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling->transform()->position().y, -9.81f * kStep * kStep * (50 * 51 / 2), 1e-3f);
    EXPECT_EQ(floating->transform()->position(), eng::Vector3{});
    EXPECT_EQ(carried->transform()->position(), (eng::Vector3{3, 0, 0}));
    EXPECT_NEAR(kinematic->velocity.x, 3.0f / kStep, 1e-3f);
    world.Time().SetTimeScale(0);  // no physics steps while time stands still
    Steps(10);
    EXPECT_NEAR(free->velocity.y, -9.81f, 1e-3f);
}

struct ForceCase {
    eng::ForceMode mode;
    float amount;
    float mass;
    float velocityAfterStep;
};

TEST_F(PhysicsTest, ForceModesChangeTheVelocityAtTheNextStep) {
    const ForceCase cases[] = {
        {eng::ForceMode::Force, 10, 2, 10.0f / 2 * kStep},
        {eng::ForceMode::Acceleration, 10, 2, 10.0f * kStep},
        {eng::ForceMode::Impulse, 10, 2, 10.0f / 2},
        {eng::ForceMode::VelocityChange, 10, 2, 10.0f},
    };
    for (const ForceCase& c : cases) {
        eng::GameObject* go = Make("Body", {0, 0, 0});
        eng::Rigidbody* body = Body(go, false);
        body->mass = c.mass;
        body->AddForce({c.amount, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity.x, 0.0f);
        Steps(1);
        EXPECT_NEAR(body->velocity.x, c.velocityAfterStep, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);  // applied once only
        EXPECT_NEAR(body->velocity.x, c.velocityAfterStep, 1e-5f) << static_cast<int>(c.mode);
        ClearScene();
    }
}

TEST_F(PhysicsTest, CollisionContactsTellNormalImpulseAndEnd) {
    eng::GameObject* floor = Make("Floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    ContactLog* floorLog = Log(floor, "floor");
    eng::GameObject* ball = Make("Ball", {0, 3, 0});
    eng::Rigidbody* body = Body(ball, true);
    body->mass = 2;
    ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    ContactLog* ballLog = Log(ball, "ball");
    Steps(60);
    ASSERT_EQ(ballLog->collisionEnters.size(), 1u);
    const eng::Collision& hit = ballLog->collisionEnters[0];
    EXPECT_EQ(hit.collider, floor->GetComponent<eng::Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_EQ(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-4f);
    EXPECT_LT(hit.relativeVelocity.y, -6.0f);  // it fell about 2.5 units
    EXPECT_NEAR(hit.impulse.y, -hit.relativeVelocity.y * 2, 0.5f);
    ASSERT_EQ(floorLog->collisionEnters.size(), 1u);
    EXPECT_NEAR(floorLog->collisionEnters[0].GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_GT(ballLog->collisionStays, 20);  // resting: touching every step
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);

    journal.clear();
    floor->SetActive(false);
    Steps(1);
    EXPECT_EQ(journal, Journal{std::to_string(eng::Time::FrameCount()) + ":ball.CollisionExit(Floor)"});
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
}

// A body at rest sleeps and keeps its contacts; whatever asks it to move wakes it, and it moves as it would have.
TEST_F(PhysicsTest, BodiesAtRestSleepKeepTheirContactsAndWakeWhenStirred) {
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&, eng::Rigidbody&)> stir;
        std::function<bool(eng::Vector3 before, eng::Vector3 after)> moved;
    };
    const auto rose = [](eng::Vector3 before, eng::Vector3 after) { return after.y > before.y + 0.01f; };
    const auto slid = [](eng::Vector3 before, eng::Vector3 after) { return after.x > before.x + 0.01f; };
    const auto fell = [](eng::Vector3 before, eng::Vector3 after) { return after.y < before.y - 0.01f; };
    // Lifted by 1 and left to fall.
    const auto dropped = [](eng::Vector3 before, eng::Vector3 after) { return after.y < before.y + 0.99f; };
    const Case cases[] = {
        {"an impulse",
         [](PhysicsTest&, eng::Rigidbody& b) {
             b.AddForce({0, 5, 0}, eng::ForceMode::Impulse);
         },
         rose},
        {"a velocity",
         [](PhysicsTest&, eng::Rigidbody& b) {
             b.velocity = {3, 0, 0};
         },
         slid},
        {"a move request",
         [](PhysicsTest&, eng::Rigidbody& b) {
             b.MovePosition(b.position() + eng::Vector3{0, 1, 0});
         },
         dropped},
        {"its transform moved",
         [](PhysicsTest&, eng::Rigidbody& b) {
             b.SetPosition(b.position() + eng::Vector3{0, 1, 0});
         },
         dropped},
        {"its floor gone", [](PhysicsTest& t, eng::Rigidbody&) { t.world.Find("Floor")->SetActive(false); }, fell},
        {"a body pushed into it",
         [](PhysicsTest& t, eng::Rigidbody& b) {
             eng::GameObject* ball = t.Make("Ball", b.position() + eng::Vector3{-1.2f, 0, 0});
             t.Body(ball, false)->velocity = {6, 0, 0};
             ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
         },
         slid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        eng::GameObject* floor = Make("Floor", {0, -0.5f, 0});
        Box(floor, {20, 1, 20});
        eng::GameObject* crate = Make("Crate", {0, 1.5f, 0});
        eng::Rigidbody* body = Body(crate, true);
        Box(crate, {1, 1, 1});
        ContactLog* log = Log(crate, "crate");
        Steps(30);  // falls and lands
        EXPECT_FALSE(body->IsSleeping());
        Steps(40);  // rests long enough to sleep
        ASSERT_TRUE(body->IsSleeping());
        EXPECT_EQ(body->velocity, eng::Vector3{});
        const eng::Vector3 rest = crate->transform()->position();
        EXPECT_NEAR(rest.y, 0.5f, 0.02f);
        const int stays = log->collisionStays;
        Steps(20);
        EXPECT_EQ(log->collisionStays, stays + 20);  // asleep, still touching every step
        EXPECT_EQ(crate->transform()->position(), rest);
        EXPECT_TRUE(body->IsSleeping());
        c.stir(*this, *body);
        Steps(10);
        EXPECT_TRUE(c.moved(rest, crate->transform()->position()));
        journal.clear();
    }
}

// A box resting on another is pulled into it by gravity every step and pushed back out: its velocity never gets
// small, but it stays in place, so the pile falls asleep and keeps its contacts. A box dropped on it wakes it.
TEST_F(PhysicsTest, PilesComeToRestAndSleepWhereTheyStand) {
    eng::GameObject* floor = Make("Floor", {0, -0.5f, 0});
    Box(floor, {20, 1, 20});
    std::vector<eng::Rigidbody*> pile;
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* go = Make("Box" + std::to_string(i), {0.1f * i, 0.55f + 1.05f * i, 0});
        pile.push_back(Body(go, true));
        Box(go, {1, 1, 1});
    }
    ContactLog* top = Log(pile.back()->gameObject(), "top");
    auto asleep = [&] { return std::ranges::all_of(pile, [](const eng::Rigidbody* b) { return b->IsSleeping(); }); };
    Steps(60);
    ASSERT_TRUE(asleep());
    const eng::Vector3 rest = pile.back()->position();
    EXPECT_NEAR(rest.y, 1.5f, 0.05f);
    const int stays = top->collisionStays;
    Steps(20);
    EXPECT_EQ(top->collisionStays, stays + 20);  // still resting on the box below
    EXPECT_EQ(pile.back()->position(), rest);

    eng::GameObject* dropped = Make("Dropped", {0, 3.5f, 0});
    Body(dropped, true);
    Box(dropped, {1, 1, 1});
    bool woke = false;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        woke = woke || !pile[0]->IsSleeping() || !pile[1]->IsSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(dropped->transform()->position().y, 2.3f);  // on the pile, not through it
}

// A body pressed on by others is pushed back and forth every step, faster than the sleeping speed, while it stays
// where it is: a stack of limbs on the ground (a ragdoll) comes to rest, damped or not.
TEST_F(PhysicsTest, StacksPressedOnFromAboveSleepWhereTheyStand) {
    struct Case {
        const char* name;
        float damping;
    };
    for (const Case c : {Case{"undamped", 0.0f}, Case{"damped", 6.0f}}) {
        ClearScene();
        Box(Make("Floor", {0, -0.5f, 0}), {20, 1, 20});
        // Hips, chest and head, as they drop out of a thrown boss: each falls onto the one below.
        const eng::Vector3 sizes[] = {{0.5f, 0.3f, 0.3f}, {0.6f, 0.5f, 0.3f}, {0.35f, 0.35f, 0.35f}};
        std::vector<eng::Rigidbody*> stack;
        float y = 0.2f;
        for (const eng::Vector3 size : sizes) {
            eng::GameObject* go = Make("Limb", {0, y + size.y / 2, 0});
            eng::Rigidbody* body = Body(go, true);
            body->drag = body->angularDrag = c.damping;
            Box(go, size);
            stack.push_back(body);
            y += size.y + 0.05f;
        }
        auto asleep = [&] {
            return std::ranges::all_of(stack, [](const eng::Rigidbody* b) { return b->IsSleeping(); });
        };
        for (int i = 0; i < 120 && !asleep(); ++i) Steps(1);
        EXPECT_TRUE(asleep()) << c.name;
        const eng::Vector3 top = stack.back()->position();
        EXPECT_NEAR(top.y, 0.3f + 0.5f + 0.35f / 2, 0.05f) << c.name << ": on the stack, not through it";
        Steps(20);
        EXPECT_EQ(stack.back()->position(), top) << c.name;
    }
}

// A body that falls past everything that stands has nothing left to meet: once far below the lowest static shape
// it sleeps where it is, until something moves it again.
TEST_F(PhysicsTest, BodiesFallenFarBelowEveryStaticShapeSleep) {
    eng::GameObject* floor = Make("Floor", {0, -0.5f, 0});
    Box(floor, {4, 1, 4});
    eng::GameObject* off = Make("Off", {10, 1, 0});  // beside the floor
    eng::Rigidbody* body = Body(off, true);
    Box(off, {1, 1, 1});
    Steps(60);  // 1.2 s: about 7 m down, still near the floor's height
    EXPECT_FALSE(body->IsSleeping());
    Steps(90);  // 3 s: about 44 m down were it still falling
    ASSERT_TRUE(body->IsSleeping());
    const eng::Vector3 lost = off->transform()->position();
    EXPECT_LT(lost.y, -21.0f);  // its top 20 below the floor's bottom
    EXPECT_GT(lost.y, -26.0f);  // and no further than a step's fall beyond
    Steps(20);
    EXPECT_EQ(off->transform()->position(), lost);
    body->velocity = {0, 5, 0};
    Steps(2);
    EXPECT_GT(off->transform()->position().y, lost.y);
}

TEST_F(PhysicsTest, MovingBodiesPushEachOtherApart) {
    eng::GameObject* left = Make("Left", {-1, 0, 0});
    eng::Rigidbody* a = Body(left, false);
    left->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    a->velocity = {5, 0, 0};
    ContactLog* leftLog = Log(left, "left");
    eng::GameObject* right = Make("Right", {1, 0, 0});
    eng::Rigidbody* b = Body(right, false);
    right->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    b->mass = 3;
    Steps(20);
    ASSERT_EQ(leftLog->collisionEnters.size(), 1u);
    EXPECT_LT(leftLog->collisionEnters[0].impulse.x, 0.0f);  // pushed back
    EXPECT_GE(right->transform()->position().x - left->transform()->position().x, 1.0f - 1e-3f);
    // Momentum is kept and the two move on together.
    EXPECT_NEAR(a->velocity.x + 3 * b->velocity.x, 5.0f, 1e-3f);
    EXPECT_NEAR(a->velocity.x, b->velocity.x, 1e-3f);
}

TEST_F(PhysicsTest, LayersFilterContactsAndQueries) {
    eng::Physics::DefineLayer(9, "InertWall");
    EXPECT_EQ(eng::LayerMask::NameToLayer("InertWall"), 9);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(eng::LayerMask::GetMask({"Default", "InertWall"}).value, (1u << 0) | (1u << 9));

    eng::GameObject* floor = Make("Floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    eng::GameObject* sensor = Make("Sensor", {0, 2, 0});
    Box(sensor, {1, 1, 1}, true);
    eng::GameObject* brick = Make("Brick", {0, 5, 0});
    brick->SetLayer(9);
    Body(brick, true);
    Box(brick, {1, 1, 1});
    eng::Physics::IgnoreLayerCollision(9, 0);
    Steps(100);
    EXPECT_LT(brick->transform()->position().y, -5.0f);  // fell through the floor and the sensor unmet
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(0, 9));

    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform(), floor->transform());  // the trigger is passed by
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, eng::LayerMask::Everything(), true));
    EXPECT_EQ(hit.transform(), sensor->transform());
    EXPECT_FALSE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 5));
    EXPECT_EQ(eng::Physics::OverlapSphere({0, 1.2f, 0}, 0.5f).size(), 1u);
    EXPECT_EQ(eng::Physics::OverlapSphere({0, 1.2f, 0}, 0.5f, eng::LayerMask::Of(9)).size(), 0u);
}

// ---------------------------------------------------------------- sweeps

// A body fast enough to pass thin triggers within one step meets each in a sub-step: every pair of its shapes and
// the triggers is told, once, whether or not it still overlaps at the end of the step.
TEST_F(PhysicsTest, TriggersPassedWithinOneStepAreEachMetOncePerPair) {
    eng::GameObject* runner = Make("Runner", {0, 0, 0});
    Body(runner, false)->velocity = {0, 0, 60};  // 1.2 a step
    for (float x : {-0.5f, 0.5f}) {
        auto* shape = runner->AddComponent<eng::SphereCollider>();
        shape->radius = 0.1f;
        shape->center = {x, 0, 0};
    }
    struct Gate {
        const char* name;
        eng::Vector3 at, size;
        int pairs;  // pairs of the runner's shapes that meet it in the first step
    };
    const Gate gates[] = {
        {"Near", {0, 0, 0.5f}, {2, 2, 0.05f}, 2},        // passed early in the step
        {"Far", {0, 0, 0.8f}, {2, 2, 0.05f}, 2},         // passed later in the same step
        {"Half", {0.5f, 0, 0.6f}, {0.4f, 2, 0.05f}, 1},  // in the way of one shape only
        {"End", {0, 0, 1.2f}, {2, 2, 0.4f}, 2},          // still overlapped at the end of the step
        {"Aside", {3, 0, 0.6f}, {1, 2, 0.05f}, 0},       // never in the way
    };
    for (const Gate& g : gates) {
        eng::GameObject* go = Make(g.name, g.at);
        Box(go, g.size, true);
        Log(go, g.name);
    }
    const int64_t start = eng::Time::FrameCount();
    Steps(1);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Count(std::to_string(start + 1) + ":" + g.name + ".TriggerEnter(Runner)"), g.pairs);
    }
    // The next step leaves them all behind; the last is still met in its first sub-steps, so it stays once more.
    Steps(1);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.name);
        const char* told = std::string(g.name) == "End" ? ".TriggerStay(Runner)" : ".TriggerExit(Runner)";
        EXPECT_EQ(Count(std::to_string(start + 2) + ":" + g.name + told), g.pairs);
    }
    EXPECT_EQ(journal.size(), 14u) << ::testing::PrintToString(journal);
}

struct LandingCase {
    const char* name;
    eng::Vector3 plankTurn, brickTurn;  // Euler angles
    float dropSpeed;                    // from 2 units above the plank
    bool twoShapes;                     // two boxes side by side on one body
    float plankSpeed = 0;               // a kinematic plank moved along its up each step
    bool heldSideways = false;          // the brick cannot move along x: a push leaves part of the overlap
};

// The sweep's pushes out of a box that does not move in it, whichever way the two boxes are turned, at rest and
// fast: the brick never ends a step sunk into the plank and comes to lie on it (sliding down where it slopes). In
// the last two a push leaves the brick still going into the plank within the step: thrown onto a plank that sinks,
// it goes on at the plank's speed; held from moving sideways, it is pushed out only in part.
TEST_F(PhysicsTest, BricksLandOnAndSlideAlongPlanksTurnedAnyWayWithoutSinking) {
    const LandingCase cases[] = {
        {"neither turned, dropped", {0, 0, 0}, {0, 0, 0}, 0, false},
        {"neither turned, thrown down fast", {0, 0, 0}, {0, 0, 0}, 40, false},
        {"sloping plank, brick turned alike", {20, 0, 0}, {20, 0, 0}, 5, false},
        {"sloping plank, brick not turned", {20, 0, 0}, {0, 0, 0}, 5, false},
        {"both turned differently, fast", {15, 30, 10}, {0, 45, 0}, 30, false},
        {"two shapes on a plank sloping sideways", {0, 0, 20}, {0, 0, 0}, 10, true},
        {"thrown onto a plank that sinks", {0, 0, 0}, {0, 0, 0}, 30, false, -8},
        {"held sideways on a plank sloping sideways", {0, 0, 20}, {0, 0, 20}, 30, false, 0, true},
    };
    const eng::Vector3 half{0.5f, 0.25f, 0.3f};
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* plank = Make("Plank", {3, -0.5f, 4});
        plank->transform()->SetRotation(eng::Quaternion::Euler(c.plankTurn.x, c.plankTurn.y, c.plankTurn.z));
        Box(plank, {20, 1, 20});
        if (c.plankSpeed != 0) {
            eng::Rigidbody* lift = Body(plank, false, true);
            plank->AddComponent<StepHook>([lift, c](StepHook& h) {
                const eng::Vector3 along = h.transform()->rotation() * eng::Vector3::Up();
                lift->MovePosition(lift->position() + along * (c.plankSpeed * kStep));
            });
        }
        const eng::Vector3 up = plank->transform()->rotation() * eng::Vector3::Up();
        eng::GameObject* brick = Make("Brick", plank->transform()->position() + up * 2.0f);
        brick->transform()->SetRotation(eng::Quaternion::Euler(c.brickTurn.x, c.brickTurn.y, c.brickTurn.z));
        eng::Rigidbody* body = Body(brick, true);
        body->velocity = up * -c.dropSpeed;
        if (c.heldSideways) body->constraints = eng::RigidbodyConstraints::FreezePositionX;
        std::vector<eng::Vector3> centres{{0, 0, 0}};
        if (c.twoShapes) centres = {{-0.6f, 0, 0}, {0.6f, 0, 0}};
        for (eng::Vector3 centre : centres) {
            eng::BoxCollider* box = Box(brick, half * 2.0f);
            box->center = centre;
        }
        // How far the brick's lowest corner lies above the plank's top face.
        auto clearance = [&] {
            float lowest = 1e9f;
            for (eng::Vector3 centre : centres)
                for (int k = 0; k < 8; ++k) {
                    const eng::Vector3 corner{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                              k & 4 ? half.z : -half.z};
                    const eng::Vector3 at = brick->transform()->TransformPoint(centre + corner);
                    lowest = std::min(lowest, eng::Vector3::Dot(at - plank->transform()->position(), up) - 0.5f);
                }
            return lowest;
        };
        float deepest = 1e9f;
        for (int step = 0; step < 60; ++step) {
            Steps(1);
            deepest = std::min(deepest, clearance());
        }
        EXPECT_GT(deepest, -2e-3f);
        EXPECT_LT(clearance(), 0.02f);  // lying on it
        ClearScene();
    }
}

// Bodies thrown at either end of a row of sleeping bricks wake and push the bricks they hit, whichever of their
// shapes meets them; the bricks between stay asleep where they lie.
TEST_F(PhysicsTest, BodiesThrownAtARowOfSleepersWakeOnlyThoseTheyHit) {
    Box(Make("Floor", {4.5f, -0.5f, 0}), {30, 1, 4});
    std::vector<eng::GameObject*> bricks;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* brick = Make("Brick" + std::to_string(i), {3.0f * i, 0.5f, 0});
        Body(brick, true);
        Box(brick, {1, 1, 1});
        bricks.push_back(brick);
    }
    Steps(40);
    for (eng::GameObject* brick : bricks) ASSERT_TRUE(brick->GetComponent<eng::Rigidbody>()->IsSleeping());
    const float middleAt[2] = {bricks[1]->transform()->position().x, bricks[2]->transform()->position().x};
    // Just clear of the floor; one from the left, one with two shapes from the right, meeting with its second.
    eng::GameObject* left = Make("Left", {-3, 0.5f, 0});
    Body(left, false)->velocity = {10, 0, 0};
    Box(left, {0.8f, 0.8f, 0.8f});
    eng::GameObject* right = Make("Right", {13, 0.5f, 0});
    Body(right, false)->velocity = {-10, 0, 0};
    for (float x : {1.0f, -1.0f}) Box(right, {0.8f, 0.8f, 0.8f})->center = {x, 0, 0};
    Steps(20);
    EXPECT_FALSE(bricks[0]->GetComponent<eng::Rigidbody>()->IsSleeping());
    EXPECT_FALSE(bricks[3]->GetComponent<eng::Rigidbody>()->IsSleeping());
    EXPECT_GT(bricks[0]->transform()->position().x, 0.1f);  // pushed on
    EXPECT_LT(bricks[3]->transform()->position().x, 8.9f);
    EXPECT_LE(left->transform()->position().x + 0.4f, bricks[0]->transform()->position().x - 0.5f + 0.01f);
    EXPECT_GE(right->transform()->position().x - 1.4f, bricks[3]->transform()->position().x + 0.5f - 0.01f);
    for (int i : {1, 2}) {
        EXPECT_TRUE(bricks[i]->GetComponent<eng::Rigidbody>()->IsSleeping()) << i;
        EXPECT_EQ(bricks[i]->transform()->position().x, middleAt[i - 1]) << i;
    }
}

// ---------------------------------------------------------------- what a moving body may meet

using Made = std::map<std::string, eng::GameObject*>;  // by name as made

struct PathCase {
    const char* name;
    // Acts on the scene before the step `step` (counted from 1); most steps it does nothing.
    std::function<void(PhysicsTest&, Made&, int step)> change;
    // The plates the runner enters, each with the step it does so in.
    std::map<std::string, int> entered;
};

// A body shot along x at 1 per step through thin trigger plates between its places at the ends of the steps:
// it meets a plate only as its step carries it through, among a crowd of static shapes off its path that stay
// still. The shapes that stand (static or sleeping) are kept from step to step by the search for what the
// moving body may meet; a plate moved, switched off and on, or one of many alike changed must be met where it
// is when the runner passes, and only then.
TEST_F(PhysicsTest, AMovingBodyMeetsWhatStandsInItsWayWhereverItWasMovedOrSwitched) {
    auto move = [](Made& made, const std::string& name, eng::Vector3 to) {
        made.at(name)->transform()->SetPosition(to);
    };
    const PathCase cases[] = {
        {"nothing changes",
         [](PhysicsTest&, Made&, int) {},
         {{"P3", 4},
          {"P7", 8},
          {"P12", 13},
          {"Same0", 21},
          {"Same1", 21},
          {"Same2", 21},
          {"Same3", 21},
          {"Same4", 21},
          {"Strip", 15},
          {"Crossing", 26},
          {"Sleeper", 31}}},
        {"a plate moved onto the path from aside, one moved off it, one moved far ahead",
         [&](PhysicsTest&, Made& made, int step) {
             if (step == 5) move(made, "Aside", {9.5f, 0, 0});
             if (step == 5) move(made, "P7", {7.5f, 0, 5});
             if (step == 2) move(made, "P3", {33.5f, 0, 0});
         },
         {{"P3", 34},
          {"Aside", 10},
          {"P12", 13},
          {"Same0", 21},
          {"Same1", 21},
          {"Same2", 21},
          {"Same3", 21},
          {"Same4", 21},
          {"Strip", 15},
          {"Crossing", 26},
          {"Sleeper", 31}}},
        {"plates switched off and on, one of them while the runner passes",
         [&](PhysicsTest&, Made& made, int step) {
             if (step == 2) made.at("P3")->SetActive(false);
             if (step == 3) made.at("P3")->SetActive(true);
             if (step == 6) made.at("P7")->GetComponent<eng::BoxCollider>()->SetEnabled(false);
             if (step == 9) made.at("P7")->GetComponent<eng::BoxCollider>()->SetEnabled(true);
             if (step == 10) made.at("P12")->SetActive(false);
             if (step == 10) made.at("P12")->SetActive(true);
         },
         {{"P3", 4},
          {"P12", 13},
          {"Same0", 21},
          {"Same1", 21},
          {"Same2", 21},
          {"Same3", 21},
          {"Same4", 21},
          {"Strip", 15},
          {"Crossing", 26},
          {"Sleeper", 31}}},
        {"one of many alike moved off, one switched off, one destroyed, one moved back onto them",
         [&](PhysicsTest& t, Made& made, int step) {
             if (step == 3) move(made, "Same2", {20.5f, 0, 6});
             if (step == 4) made.at("Same0")->SetActive(false);
             if (step == 5) {
                 t.world.DestroyImmediate(made.at("Same4"));
                 made.erase("Same4");
             }
             if (step == 8) move(made, "Same2", {20.5f, 0, 0});
             if (step == 9) move(made, "Same3", {20.5f, 0, 6});
         },
         {{"P3", 4},
          {"P7", 8},
          {"P12", 13},
          {"Same1", 21},
          {"Same2", 21},
          {"Strip", 15},
          {"Crossing", 26},
          {"Sleeper", 31}}},
        {"a plate destroyed and another made in the same step, as many live as before",
         [&](PhysicsTest& t, Made& made, int step) {
             if (step != 2) return;
             t.world.DestroyImmediate(made.at("P3"));
             made.erase("P3");
             t.Box(made["New"] = t.Make("New", {5.5f, 0, 0}), {0.1f, 2, 2}, true);
         },
         {{"New", 6},
          {"P7", 8},
          {"P12", 13},
          {"Same0", 21},
          {"Same1", 21},
          {"Same2", 21},
          {"Same3", 21},
          {"Same4", 21},
          {"Strip", 15},
          {"Crossing", 26},
          {"Sleeper", 31}}},
        {"the crowd aside moved as a whole, then back",
         [&](PhysicsTest&, Made& made, int step) {
             for (int k = 0; k < 60; ++k) {
                 const std::string name = "Crowd" + std::to_string(k);
                 const eng::Vector3 at = made.at(name)->transform()->position();
                 if (step == 6 || step == 7) move(made, name, at + eng::Vector3{step == 6 ? 3.0f : -3.0f, 0, 0});
             }
             if (step == 6) move(made, "Crowd9", {16.5f, 0, 0});  // onto the path, then 3 back with the rest
         },
         {{"P3", 4},
          {"P7", 8},
          {"P12", 13},
          {"Crowd9", 14},
          {"Same0", 21},
          {"Same1", 21},
          {"Same2", 21},
          {"Same3", 21},
          {"Same4", 21},
          {"Strip", 15},
          {"Crossing", 26},
          {"Sleeper", 31}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        journal.clear();
        Made made;
        auto plate = [&](const std::string& name, eng::Vector3 at, eng::Vector3 size = {0.1f, 2, 2}) {
            eng::GameObject* go = made[name] = Make(name, at);
            Box(go, size, true);
            return go;
        };
        for (int x : {3, 7, 12}) plate("P" + std::to_string(x), {x + 0.5f, 0, 0});
        plate("Aside", {9.5f, 0, 5});
        for (int k = 0; k < 5; ++k) plate("Same" + std::to_string(k), {20.5f, 0, 0});
        plate("Strip", {25, 0, 0}, {20, 0.2f, 0.2f});  // far longer than the rest along the path
        plate("Crossing", {25.5f, 0, 13});             // crosses the path, moved every step
        // A body resting on the path, asleep long before the runner comes.
        Body(plate("Sleeper", {30.5f, 0, 0}), false);
        // Static shapes beside the path.
        for (int k = 0; k < 60; ++k) {
            eng::GameObject* go = made["Crowd" + std::to_string(k)] =
                Make("Crowd" + std::to_string(k), {float(k % 20) + 0.5f, 0, 4.0f + k / 20});
            Box(go, {0.4f, 0.4f, 0.4f}, true);
        }
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        Body(runner, false)->velocity = {1 / kStep, 0, 0};
        Box(runner, {0.4f, 0.4f, 0.4f});
        Log(runner, "runner");
        const int first = eng::Time::FrameCount() + 1;
        for (int step = 1; step <= 40; ++step) {
            c.change(*this, made, step);
            move(made, "Crossing", {25.5f, 0, 13 - 0.5f * step});
            if (step == 30) {
                EXPECT_TRUE(made.at("Sleeper")->GetComponent<eng::Rigidbody>()->IsSleeping());
            }
            Steps(1);
        }
        std::map<std::string, int> entered;
        for (const std::string& entry : journal)
            if (const size_t at = entry.find(":runner.TriggerEnter("); at != std::string::npos) {
                const std::string other = entry.substr(at + 21, entry.size() - at - 22);
                EXPECT_FALSE(entered.count(other)) << other << " entered twice";
                entered[other] = std::stoi(entry.substr(0, at)) - first + 1;
            }
        EXPECT_EQ(entered, c.entered);
    }
}
// ---------------------------------------------------------------- shapes that stood still

struct StandingCase {
    const char* name;
    // Parts the sleeping runner (a body) from the static wall it rests against without a word to the physics,
    // then brings it back.
    std::function<void(eng::GameObject* runner, eng::GameObject* wall, bool back)> change;
};

// Steps where no collider or body began or stopped taking part ask the shapes that stood still only what may
// change without telling: each of these must still end the contact and bring it back.
TEST_F(PhysicsTest, ShapesThatStoodStillFollowChangesNobodyTold) {
    const StandingCase cases[] = {
        {"the wall's layer", [](eng::GameObject*, eng::GameObject* w, bool back) { w->SetLayer(back ? 0 : 8); }},
        {"the sleeping runner's layer",
         [](eng::GameObject* r, eng::GameObject*, bool back) { r->SetLayer(back ? 0 : 8); }},
        {"the wall's size",
         [](eng::GameObject*, eng::GameObject* w, bool back) {
             w->GetComponent<eng::BoxCollider>()->size = {4, 4, back ? 1.0f : 0.2f};
         }},
        {"the sleeping runner's centre",
         [](eng::GameObject* r, eng::GameObject*, bool back) {
             r->GetComponent<eng::BoxCollider>()->center = {0, 0, back ? 0.0f : -1.0f};
         }},
        {"the wall's parent moved",
         [](eng::GameObject*, eng::GameObject* w, bool back) {
             w->transform()->parent()->SetLocalPosition({0, back ? 0.0f : 5.0f, 0});
         }},
        {"the runner's body disabled: two static shapes do not meet",
         [](eng::GameObject* r, eng::GameObject*, bool back) { r->GetComponent<eng::Rigidbody>()->SetEnabled(back); }},
    };
    eng::Physics::IgnoreLayerCollision(8, 0);
    for (const StandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* rig = Make("Rig", {0, 0, 0});
        eng::GameObject* wall = Make("Wall", {0, 0, 0.9f}, rig);
        Box(wall, {4, 4, 1});
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        eng::Rigidbody* body = Body(runner, false);
        Box(runner, {1, 1, 1});
        Log(runner, "runner");
        Steps(40);
        ASSERT_TRUE(body->IsSleeping());
        journal.clear();
        c.change(runner, wall, false);
        Steps(2);
        const std::string off = std::to_string(eng::Time::FrameCount() - 1);
        c.change(runner, wall, true);
        Steps(2);
        const std::string on = std::to_string(eng::Time::FrameCount() - 1);
        EXPECT_EQ(journal, (Journal{off + ":runner.CollisionExit(Wall)", on + ":runner.CollisionEnter(Wall)"}));
        ClearScene();
    }
}

// ---------------------------------------------------------------- who a contact calls

struct ReceiverChangeCase {
    const char* name;
    bool bodyAbove;  // the runner's sphere is on a child "Limb" of the object holding its body
    bool logged;     // the runner's body object starts with a log, "r1"
    // Runs in the gate's first trigger callback, on the runner's body object.
    std::function<void(PhysicsTest&, eng::GameObject* runner)> change;
    Journal expected;  // each entry's step counted from the first
};

// An object keeps the list of its components that take contacts: what a callback adds to it or takes from it is
// asked from the next contact on, through the collider's own object and through its body's.
TEST_F(PhysicsTest, ComponentsAddedOrRemovedInAContactAreToldFromTheNextContact) {
    auto destroyFirstLog = [](PhysicsTest& t, eng::GameObject* runner) {
        t.world.DestroyImmediate(runner->GetComponent<ContactLog>());
    };
    const ReceiverChangeCase cases[] = {
        {"added to an object that took no contact",
         false,
         false,
         [](PhysicsTest& t, eng::GameObject* runner) { t.Log(runner, "late"); },
         {"1:gate.TriggerEnter(Runner)", "2:gate.TriggerStay(Runner)", "2:late.TriggerStay(Gate)",
          "3:gate.TriggerStay(Runner)", "3:late.TriggerStay(Gate)"}},
        {"added to the body's object above the collider",
         true,
         false,
         [](PhysicsTest& t, eng::GameObject* runner) { t.Log(runner, "late"); },
         {"1:gate.TriggerEnter(Limb)", "2:gate.TriggerStay(Limb)", "2:late.TriggerStay(Gate)",
          "3:gate.TriggerStay(Limb)", "3:late.TriggerStay(Gate)"}},
        {"one of two destroyed at once: the other is still told",
         false,
         true,
         [&](PhysicsTest& t, eng::GameObject* runner) {
             t.Log(runner, "r2");
             destroyFirstLog(t, runner);
         },
         {"1:gate.TriggerEnter(Runner)", "2:gate.TriggerStay(Runner)", "2:r2.TriggerStay(Gate)",
          "3:gate.TriggerStay(Runner)", "3:r2.TriggerStay(Gate)"}},
        {"the only one destroyed at the frame's end",
         true,
         true,
         [](PhysicsTest& t, eng::GameObject* runner) { t.world.Destroy(runner->GetComponent<ContactLog>()); },
         {"1:gate.TriggerEnter(Limb)", "1:r1.TriggerEnter(Gate)", "2:gate.TriggerStay(Limb)",
          "3:gate.TriggerStay(Limb)"}},
    };
    for (const ReceiverChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        eng::GameObject* gate = Make("Gate", {0, 0, 0});
        Box(gate, {1, 1, 1}, true);
        ContactLog* gateLog = Log(gate, "gate");
        eng::GameObject* runner = Make("Runner", {0, 0, 0});
        Body(runner, false);
        eng::GameObject* shape = c.bodyAbove ? Make("Limb", {0, 0, 0}, runner) : runner;
        shape->AddComponent<eng::SphereCollider>()->radius = 0.5f;
        if (c.logged) Log(runner, "r1");
        bool changed = false;
        gateLog->onTriggerEnter = [&](eng::Collider*) {
            if (!std::exchange(changed, true)) c.change(*this, runner);
        };
        const int64_t before = eng::Time::FrameCount();
        Steps(3);
        Journal byStep;
        for (const std::string& e : journal) {
            const size_t colon = e.find(':');
            byStep.push_back(std::to_string(std::stoll(e.substr(0, colon)) - before) + e.substr(colon));
        }
        EXPECT_EQ(byStep, c.expected);
        ClearScene();
    }
}

// A collider moved between steps and asked for its box keeps the shape made for that answer for the next step's
// refresh: whatever changes after the question, the box asked again and the box after the step must read as those
// of a collider made there and then.
TEST_F(PhysicsTest, AShapeMadeForAQuestionIsTakenOnlyWhileNothingChangedSince) {
    struct AfterCase {
        const char* name;
        std::function<void(eng::GameObject* rig, eng::BoxCollider* box)> change;
    };
    const AfterCase cases[] = {
        {"nothing", [](eng::GameObject*, eng::BoxCollider*) {}},
        {"moved again",
         [](eng::GameObject*, eng::BoxCollider* b) {
             b->transform()->SetLocalPosition({-2, 0, 1});
         }},
        {"moved back where the last step saw it",
         [](eng::GameObject*, eng::BoxCollider* b) {
             b->transform()->SetLocalPosition({0.5f, 0, -1});
         }},
        {"box size",
         [](eng::GameObject*, eng::BoxCollider* b) {
             b->size = {3, 1, 2};
         }},
        {"collider centre",
         [](eng::GameObject*, eng::BoxCollider* b) {
             b->center = {0, 1, 0};
         }},
        {"parent turned",
         [](eng::GameObject* r, eng::BoxCollider*) { r->transform()->SetRotation(eng::Quaternion::Euler(10, 0, 0)); }},
    };
    for (const AfterCase& c : cases)
        for (const bool askAgain : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (askAgain ? ", asked again before the step" : ""));
            eng::GameObject* rig = Make("Rig", {0, 5, 0});
            rig->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
            eng::GameObject* go = Make("Box", {}, rig);
            go->transform()->SetLocalPosition({0.5f, 0, -1});
            eng::BoxCollider* box = Box(go, {1, 2, 1});
            Steps(2);
            go->transform()->SetLocalPosition({1, 2, 3});
            const eng::Bounds asked = box->bounds();
            c.change(rig, box);
            auto expectFresh = [&](const char* when) {
                eng::BoxCollider* made = Box(go, box->size);
                made->center = box->center;
                EXPECT_EQ(box->bounds(), made->bounds()) << when;
                world.DestroyImmediate(made);
            };
            if (askAgain) expectFresh("asked again");
            Steps(1);
            expectFresh("after the step");
            if (std::string(c.name) == "nothing") {
                EXPECT_EQ(box->bounds(), asked);
            }
            ClearScene();
        }
}

// ---------------------------------------------------------------- what a sweep meets of other bodies

// A sweep meets another body's solid shape only through a trigger, so the search hands a body the other bodies'
// shapes only where one of the two has a trigger: a trigger on either side, on the body's own shape or on another
// of its shapes, awake or asleep, and one made a trigger untold, must still be met when passed within one step.
TEST_F(PhysicsTest, TriggersOnMovingBodiesMeetOtherBodiesPassedWithinOneStep) {
    struct Case {
        const char* name;
        bool targetSleeps;       // the target has rested long enough to sleep before the pass
        bool passerTrigger;      // the passer's shape in the target's way is a trigger (else the target's is)
        bool passerSolidToo;     // the passer also has a solid shape, above the target's reach
        bool madeTriggerUntold;  // the passer's shape is solid until just before the pass
    };
    const Case cases[] = {
        {"trigger through an awake body", false, true, false, false},
        {"trigger through a sleeping body", true, true, false, false},
        {"trigger beside a solid shape of its own", false, true, true, false},
        {"solid shape through an awake body's trigger", false, false, false, false},
        {"solid shape through a sleeping body's trigger", true, false, false, false},
        {"shape made a trigger just before", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        journal.clear();
        eng::GameObject* target = Make("Target", {0, 0, 0});
        eng::Rigidbody* targetBody = Body(target, false);
        Box(target, {0.2f, 1, 1}, !c.passerTrigger);
        Log(target, "target");
        // Far aside while the target settles, then placed before it and thrown through it: 2 m a step, the target
        // crossed between two ends of steps.
        eng::GameObject* passer = Make("Passer", {0, 0, 50});
        eng::Rigidbody* passerBody = Body(passer, false);
        eng::BoxCollider* passing = Box(passer, {0.2f, 0.5f, 0.5f}, c.passerTrigger && !c.madeTriggerUntold);
        if (c.passerSolidToo) Box(passer, {0.2f, 0.5f, 0.5f})->center = {0, 3, 0};
        Log(passer, "passer");
        if (!c.targetSleeps) targetBody->velocity = {0, 0, 0.5f};
        Steps(30);
        ASSERT_EQ(targetBody->IsSleeping(), c.targetSleeps);
        passer->transform()->SetPosition({-3, 0, target->transform()->position().z});
        passerBody->velocity = {100, 0, 0};
        if (c.madeTriggerUntold) passing->isTrigger = true;
        Steps(1);
        ASSERT_LT(passer->transform()->position().x, -0.5f) << "not there yet";
        Steps(1);
        ASSERT_GT(passer->transform()->position().x, 0.5f) << "passed in one step";
        EXPECT_EQ(Count(std::to_string(eng::Time::FrameCount()) + ":target.TriggerEnter(Passer)"), 1)
            << ::testing::PrintToString(journal);
        EXPECT_EQ(Count(std::to_string(eng::Time::FrameCount()) + ":passer.TriggerEnter(Target)"), 1)
            << ::testing::PrintToString(journal);
    }
}

// ---------------------------------------------------------------- change notices

// A step between changes of which colliders take part looks only at the colliders told of a change (their
// settings, their object's layer, a move at or above their transform) and at those of awake bodies: every change
// to a sleeping body's shape or a static one must reach the next step's contacts, and its undoing the one after.
struct NoticeCase {
    const char* name;
    // Adds the collider of `go`, which touches the other side where it stands.
    std::function<void(PhysicsTest&, eng::GameObject* go)> make;
    // Parts it from the other side (`away` is the direction along z that leads off it), or (`back`) undoes that.
    std::function<void(eng::GameObject* go, float away, bool back)> change;
    bool onSleeper = true;  // a body with a shape too deep to keep is woken by its remaking at every step
};

const NoticeCase kNoticeCases[] = {
    {"box centre",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float away, bool back) {
         go->GetComponent<eng::BoxCollider>()->center = {0, 0, back ? 0.0f : away};
     }},
    {"box size",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float, bool back) {
         go->GetComponent<eng::BoxCollider>()->size = {1, 1, back ? 1.0f : 0.2f};
     }},
    {"sphere radius", [](PhysicsTest&, eng::GameObject* go) { go->AddComponent<eng::SphereCollider>(); },
     [](eng::GameObject* go, float, bool back) {
         go->GetComponent<eng::SphereCollider>()->radius = back ? 0.5f : 0.2f;
     }},
    {"capsule height",
     [](PhysicsTest&, eng::GameObject* go) {
         auto* capsule = go->AddComponent<eng::CapsuleCollider>();
         capsule->radius = 0.3f;
         capsule->direction = 2;
     },
     [](eng::GameObject* go, float, bool back) {
         go->GetComponent<eng::CapsuleCollider>()->height = back ? 2.0f : 0.6f;
     }},
    {"capsule direction",
     [](PhysicsTest&, eng::GameObject* go) {
         auto* capsule = go->AddComponent<eng::CapsuleCollider>();
         capsule->radius = 0.3f;
         capsule->direction = 2;
     },
     [](eng::GameObject* go, float, bool back) { go->GetComponent<eng::CapsuleCollider>()->direction = back ? 2 : 1; }},
    {"trigger flag",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float, bool back) { go->GetComponent<eng::BoxCollider>()->isTrigger = !back; }},
    {"layer",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float, bool back) { go->SetLayer(back ? 0 : 8); }},
    {"own position",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float away, bool back) {
         go->transform()->SetLocalPosition({0, 0, back ? 0.0f : away});
     }},
    {"parent's position",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float away, bool back) {
         go->transform()->parent()->SetLocalPosition({0, 0, back ? 0.0f : away});
     }},
    {"grandparent's scale",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float, bool back) {
         // Both sides' grandparents stand at their own side's place: scaled down, the shape shrinks in place.
         go->transform()->parent()->parent()->SetLocalScale(eng::Vector3::One() * (back ? 1.0f : 0.2f));
     }},
    {"moved to another parent",
     [](PhysicsTest& t, eng::GameObject* go) {
         t.Box(go, {1, 1, 1});
     },
     [](eng::GameObject* go, float, bool back) {
         eng::World* world = go->scene()->world();
         go->transform()->SetParent(world->Find(go->name() + (back ? "Mid" : "Far"))->transform(), false);
     }},
    {"a shape too deep to keep, its top moved",
     [](PhysicsTest& t, eng::GameObject* go) {
         // Nine more below: the collider, named as its top, hangs twelve deep.
         eng::GameObject* below = go;
         for (int i = 0; i < 9; ++i)
             below = t.Make(i == 8 ? go->name() : "Link", below->transform()->position(), below);
         t.Box(below, {1, 1, 1});
     },
     [](eng::GameObject* go, float away, bool back) {
         go->transform()->SetLocalPosition({0, 0, back ? 0.0f : away});
     },
     false},
};

TEST_F(PhysicsTest, EveryChangeToAStillShapeReachesTheNextStepsContacts) {
    eng::Physics::IgnoreLayerCollision(8, 0);
    for (const NoticeCase& c : kNoticeCases)
        for (const bool sleeper : {true, false}) {
            if (sleeper && !c.onSleeper) continue;
            SCOPED_TRACE(std::string(c.name) + (sleeper ? ", on the sleeping body" : ", on the static wall"));
            // Runner and wall each hang two deep below a rig at their own place, with a far place on the rig to move
            // to; the runner's body is on its rig.
            eng::GameObject* runnerRig = Make("RunnerRig", {0, 0, 0});
            eng::GameObject* runnerMid = Make("RunnerMid", {0, 0, 0}, runnerRig);
            eng::GameObject* runner = Make("Runner", {0, 0, 0}, runnerMid);
            eng::Rigidbody* body = Body(runnerRig, false);
            Log(runnerRig, "runner");
            eng::GameObject* wallRig = Make("WallRig", {0, 0, 0.9f});
            eng::GameObject* wallMid = Make("WallMid", {0, 0, 0.9f}, wallRig);
            eng::GameObject* wall = Make("Wall", {0, 0, 0.9f}, wallMid);
            Make("RunnerFar", {0, 0, -50}, runnerRig);
            Make("WallFar", {0, 0, 50}, wallRig);
            eng::GameObject* subject = sleeper ? runner : wall;
            c.make(*this, subject);
            if (sleeper)
                Box(wall, {4, 4, 1});
            else
                Box(runner, {1, 1, 1});
            const float away = sleeper ? -1.0f : 1.0f;
            Steps(40);
            ASSERT_TRUE(body->IsSleeping());
            journal.clear();
            c.change(subject, away, false);
            Steps(1);
            const std::string off = std::to_string(eng::Time::FrameCount());
            Steps(1);
            c.change(subject, away, true);
            Steps(1);
            const std::string on = std::to_string(eng::Time::FrameCount());
            EXPECT_EQ(Count(off + ":runner.CollisionExit(Wall)"), 1) << ::testing::PrintToString(journal);
            EXPECT_EQ(Count(on + ":runner.CollisionEnter(Wall)"), 1) << ::testing::PrintToString(journal);
            ClearScene();
        }
}

// Changes made inside a contact callback, and colliders that die or leave after a change was told, are seen by
// the next step; a destroyed collider's told change is dropped with it.
TEST_F(PhysicsTest, ChangesToldInACallbackOrBeforeADeathAreSeenByTheNextStep) {
    struct LateCase {
        const char* name;
        std::function<void(PhysicsTest&, eng::GameObject* wall)> act;
        const char* expected;  // the runner's journal line at the step after the act, less its frame; "" for none
    };
    const LateCase cases[] = {
        {"wall shrunk in a callback",
         [](PhysicsTest&, eng::GameObject* w) {
             w->GetComponent<eng::BoxCollider>()->size = {4, 4, 0.2f};
         },
         "runner.CollisionExit(Wall)"},
        {"wall's layer set in a callback", [](PhysicsTest&, eng::GameObject* w) { w->SetLayer(8); },
         "runner.CollisionExit(Wall)"},
        {"wall moved in a callback",
         [](PhysicsTest&, eng::GameObject* w) {
             w->transform()->SetPosition({0, 0, 3});
         },
         "runner.CollisionExit(Wall)"},
        {"wall shrunk, then destroyed",
         [](PhysicsTest& t, eng::GameObject* w) {
             w->GetComponent<eng::BoxCollider>()->size = {4, 4, 0.2f};
             t.world.DestroyImmediate(w);
         },
         ""},
        {"wall's collider shrunk, then destroyed",
         [](PhysicsTest& t, eng::GameObject* w) {
             auto* box = w->GetComponent<eng::BoxCollider>();
             box->size = {4, 4, 0.2f};
             t.world.DestroyImmediate(box);
         },
         ""},
        {"wall shrunk, then deactivated",
         [](PhysicsTest&, eng::GameObject* w) {
             w->GetComponent<eng::BoxCollider>()->size = {4, 4, 0.2f};
             w->SetActive(false);
         },
         "runner.CollisionExit(Wall)"},
        {"an earlier collider destroyed, then the wall shrunk",
         [](PhysicsTest& t, eng::GameObject* w) {
             t.world.DestroyImmediate(t.world.Find("Early"));
             w->GetComponent<eng::BoxCollider>()->size = {4, 4, 0.2f};
         },
         "runner.CollisionExit(Wall)"},
    };
    eng::Physics::IgnoreLayerCollision(8, 0);
    for (const bool inCallback : {true, false})
        for (const LateCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inCallback ? ", in a callback" : ", between steps"));
            Box(Make("Early", {0, 30, 0}), {1, 1, 1});
            eng::GameObject* runner = Make("Runner", {0, 0, 0});
            eng::Rigidbody* body = Body(runner, false);
            Box(runner, {1, 1, 1});
            Log(runner, "runner");
            eng::GameObject* wall = Make("Wall", {0, 0, 0.9f});
            Box(wall, {4, 4, 1});
            // A kinematic key that enters a static switch trigger: its callback acts.
            eng::GameObject* key = Make("Key", {10, 0, 0});
            Body(key, false, true);
            Box(key, {1, 1, 1});
            eng::GameObject* lever = Make("Switch", {10, 0, 5});
            Box(lever, {1, 1, 1}, true);
            bool acted = false;
            Log(lever, "switch")->onTriggerEnter = [&](eng::Collider*) {
                if (inCallback && !acted) {
                    acted = true;
                    c.act(*this, wall);
                }
            };
            Steps(40);
            ASSERT_TRUE(body->IsSleeping());
            key->GetComponent<eng::Rigidbody>()->MovePosition({10, 0, 5});
            journal.clear();
            if (inCallback)
                Steps(1);  // the key enters the switch: the callback acts
            else
                c.act(*this, wall);
            Steps(1);
            const std::string frame = std::to_string(eng::Time::FrameCount());
            Journal seen;
            for (const std::string& line : journal)
                if (line.find("runner.") != std::string::npos) seen.push_back(line);
            EXPECT_EQ(seen, *c.expected ? Journal{frame + ":" + c.expected} : Journal{});
            ClearScene();
        }
}

// ---------------------------------------------------------------- pairs kept from the last step

/// Writes every contact callback it gets with all it is told, floats by their bits.
class ContactRecord : public eng::Component {
public:
    explicit ContactRecord(Journal* journal) : journal_(journal) {}

protected:
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerStay | ContactCallbacks::TriggerExit |
               ContactCallbacks::CollisionEnter | ContactCallbacks::CollisionStay | ContactCallbacks::CollisionExit;
    }
    void OnTriggerEnter(eng::Collider* other) override { Note("TriggerEnter", other->gameObject()->name()); }
    void OnTriggerStay(eng::Collider* other) override { Note("TriggerStay", other->gameObject()->name()); }
    void OnTriggerExit(eng::Collider* other) override { Note("TriggerExit", other->gameObject()->name()); }
    void OnCollisionEnter(const eng::Collision& c) override { Note("CollisionEnter", Told(c)); }
    void OnCollisionStay(const eng::Collision& c) override { Note("CollisionStay", Told(c)); }
    void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", Told(c)); }

private:
    static std::string Bits(float f) { return std::to_string(std::bit_cast<uint32_t>(f)); }
    static std::string Bits(eng::Vector3 v) { return Bits(v.x) + "," + Bits(v.y) + "," + Bits(v.z); }
    static std::string Told(const eng::Collision& c) {
        std::string told =
            c.collider->gameObject()->name() + " v=" + Bits(c.relativeVelocity) + " i=" + Bits(c.impulse);
        for (const eng::ContactPoint& p : c.contacts)
            told += " p=" + Bits(p.point) + " n=" + Bits(p.normal) + " s=" + Bits(p.separation);
        return told;
    }
    void Note(const char* what, const std::string& told) {
        journal_->push_back(std::to_string(eng::Time::FrameCount()) + ":" + gameObject()->name() + "." + what + "(" +
                            told + ")");
    }
    Journal* journal_;
};

using Scene = std::map<std::string, eng::GameObject*>;

struct KeptPairCase {
    const char* name;
    // Acts on the scene before step `step` (counted from 1); the bodies are all asleep from step 30.
    std::function<void(eng::World&, Scene&, int step)> change;
    // A callback it must tell, as "<object>.<callback>(<other>", or nullptr.
    const char* told = nullptr;
};

// A floor with a stack of two crates, a ball and a standing pill on it, a trigger zone around the crates and the
// ball, a trigger lamp on a layer that meets nothing at first, and a kinematic gate: played for 60 steps with the
// case's change, told every contact it has. With `fresh`, the layers that meet change before every step (two
// layers nothing is on), so no pair is taken from the last step: each is searched and tested anew.
Journal PlayKeptPairCase(const KeptPairCase& c, bool fresh) {
    eng::testing::World world;
    Journal journal;
    Scene scene;
    auto make = [&](const std::string& name, eng::Vector3 at) {
        eng::GameObject* go = scene[name] = world.CreateObject(name);
        go->transform()->SetPosition(at);
        go->AddComponent<ContactRecord>(&journal);
        return go;
    };
    auto box = [](eng::GameObject* go, eng::Vector3 size, bool trigger = false) {
        auto* b = go->AddComponent<eng::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
    };
    auto body = [](eng::GameObject* go, bool kinematic = false) {
        go->AddComponent<eng::Rigidbody>()->isKinematic = kinematic;
    };
    box(make("Floor", {0, -0.5f, 0}), {12, 1, 12});
    eng::GameObject* crate = make("Crate", {0, 0.5f, 0});
    body(crate);
    box(crate, {1, 1, 1});
    eng::GameObject* top = make("Top", {0.1f, 1.5f, 0});
    body(top);
    box(top, {0.8f, 1, 0.8f});
    eng::GameObject* ball = make("Ball", {2.5f, 0.5f, 0});
    body(ball);
    ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    eng::GameObject* pill = make("Pill", {-2.5f, 1, 0});
    body(pill);
    pill->AddComponent<eng::CapsuleCollider>()->radius = 0.4f;
    box(make("Zone", {1, 1, 0}), {5, 3, 3}, true);
    eng::GameObject* lamp = make("Lamp", {0, 1, 0});
    lamp->SetLayer(9);
    box(lamp, {0.6f, 0.6f, 0.6f}, true);
    eng::Physics::IgnoreLayerCollision(9, 0);
    eng::GameObject* gate = make("Gate", {0, 2.1f, 0});
    body(gate, true);
    box(gate, {2, 0.4f, 2}, true);
    for (int step = 1; step <= 60; ++step) {
        if (step == 30) {
            for (const char* name : {"Crate", "Top", "Ball", "Pill"})
                EXPECT_TRUE(scene.at(name)->GetComponent<eng::Rigidbody>()->IsSleeping()) << c.name << ": " << name;
        }
        c.change(world, scene, step);
        if (fresh) eng::Physics::IgnoreLayerCollision(30, 31, step % 2 == 0);
        world.StepFrames(1, kStep);
    }
    return journal;
}

// Shapes that stood still keep the last step's contacts without a search or a test: under every change (or one
// that changes nothing, to the bit) each contact, its callbacks and all they are told, bit for bit, must be those
// of a search of every pair anew.
TEST(KeptPairsTest, ContactsOfShapesThatStoodStillAreThoseOfAFreshSearch) {
    auto move = [](Scene& s, const char* name, auto how) {
        eng::Transform* t = s.at(name)->transform();
        t->SetPosition(how(t->position()));
    };
    auto boxOf = [](Scene& s, const char* name) { return s.at(name)->GetComponent<eng::BoxCollider>(); };
    auto bodyOf = [](Scene& s, const char* name) { return s.at(name)->GetComponent<eng::Rigidbody>(); };
    const float up = std::numeric_limits<float>::infinity();
    const KeptPairCase cases[] = {
        {"nothing changes", [](eng::World&, Scene&, int) {}},
        {"a sleeping crate and the floor moved by exactly nothing",
         [&](eng::World&, Scene& s, int step) {
             if (step == 40) move(s, "Crate", [](eng::Vector3 p) { return p; });
             if (step == 44) move(s, "Floor", [](eng::Vector3 p) { return p; });
         }},
        {"a sleeping crate moved by one ulp, then the floor",
         [&](eng::World&, Scene& s, int step) {
             if (step == 40)
                 move(s, "Crate", [&](eng::Vector3 p) { return eng::Vector3{std::nextafter(p.x, up), p.y, p.z}; });
             if (step == 44)
                 move(s, "Floor", [&](eng::Vector3 p) { return eng::Vector3{p.x, std::nextafter(p.y, up), p.z}; });
         }},
        {"sizes and centres changed where the poses stand",
         [&](eng::World&, Scene& s, int step) {
             if (step == 40) boxOf(s, "Zone")->size = {2, 3, 3};
             if (step == 42) boxOf(s, "Crate")->center = {0, std::nextafter(0.0f, up), 0};
             if (step == 44) s.at("Ball")->GetComponent<eng::SphereCollider>()->radius = 0.45f;
             if (step == 46) boxOf(s, "Zone")->size = {5, 3, 3};
         }},
        {"a layer and a trigger flag changed, and back",
         [&](eng::World&, Scene& s, int step) {
             if (step == 40) s.at("Zone")->SetLayer(9);
             if (step == 42) s.at("Zone")->SetLayer(0);
             if (step == 44) boxOf(s, "Top")->isTrigger = true;
             if (step == 47) boxOf(s, "Top")->isTrigger = false;
         },
         "Zone.TriggerExit(Ball"},
        {"layers that did not meet made to meet while their shapes stand, and parted again",
         [&](eng::World&, Scene&, int step) {
             if (step == 40) eng::Physics::IgnoreLayerCollision(9, 0, false);
             if (step == 45) eng::Physics::IgnoreLayerCollision(9, 0, true);
         },
         "Lamp.TriggerEnter(Crate"},
        {"a sleeping crate under another destroyed",
         [&](eng::World& w, Scene& s, int step) {
             if (step == 40) w.DestroyImmediate(s.at("Crate"));
         }},
        {"the floor destroyed and another made in its place in the same step, the list as long as before",
         [&](eng::World& w, Scene& s, int step) {
             if (step != 40) return;
             w.DestroyImmediate(s.at("Floor"));
             eng::GameObject* floor = s["Floor"] = w.CreateObject("Floor");
             floor->transform()->SetPosition({0, -0.5f, 0});
             floor->AddComponent<eng::BoxCollider>()->size = {12, 1, 12};
         },
         "Crate.CollisionEnter(Floor"},
        {"a trigger disabled and a ball deactivated while they stand, then back",
         [&](eng::World&, Scene& s, int step) {
             if (step == 40) boxOf(s, "Zone")->SetEnabled(false);
             if (step == 41) s.at("Ball")->SetActive(false);
             if (step == 43) boxOf(s, "Zone")->SetEnabled(true);
             if (step == 45) s.at("Ball")->SetActive(true);
         }},
        {"sleeping bodies woken while they touch, to fall asleep again",
         [&](eng::World&, Scene& s, int step) {
             if (step == 35) bodyOf(s, "Top")->WakeUp();
             if (step == 38) bodyOf(s, "Ball")->AddForce({0, 0, 30});
             if (step == 40) bodyOf(s, "Crate")->velocity = {0, 0.5f, 0};
         }},
    };
    for (const KeptPairCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Journal kept = PlayKeptPairCase(c, false);
        const Journal searched = PlayKeptPairCase(c, true);
        EXPECT_EQ(kept, searched);
        if (c.told) {
            EXPECT_TRUE(std::ranges::any_of(kept, [&](const std::string& e) {
                return e.find(c.told) != std::string::npos;
            })) << c.told;
        }
        // The shapes that stood still told their contacts to the end.
        EXPECT_TRUE(std::ranges::any_of(
            kept, [](const std::string& e) { return e.starts_with("60:Pill.CollisionStay(Floor"); }));
    }
}

// ---------------------------------------------------------------- bodies moved by nothing

// A sweep that moves a body by nothing may leave its transform alone, but only where setting the position would
// change nothing: the body's pose must stay what moving its transform by zero gives, bit for bit, under a parent
// that is turned, scaled or moving, from zeros of either sign, with a shape or without.
TEST_F(PhysicsTest, BodiesMovedByNothingKeepThePoseMovingThemByZeroGives) {
    struct Case {
        const char* name;
        bool parented;       // under a turned and scaled parent
        bool parentMoves;    // the parent is moved every step
        eng::Vector3 local;  // where the body starts under its parent
        bool shaped;         // the body has a box
    };
    const float z = -0.0f;
    const Case cases[] = {
        {"a root at negative zeros", false, false, {z, 1, z}, true},
        {"a shapeless root at negative zeros", false, false, {z, z, z}, false},
        {"under a turned and scaled parent", true, false, {0.3f, 0.7f, -1.1f}, true},
        {"under a moving parent", true, true, {0.3f, 0.7f, -1.1f}, true},
        {"at negative zeros under a moving parent", true, true, {z, 0.7f, z}, true},
        {"shapeless under a moving parent", true, true, {0.3f, z, -1.1f}, false},
    };
    auto bits = [](eng::Vector3 v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                     std::bit_cast<uint32_t>(v.z)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        // The body and a twin without a body, placed alike; the twin is moved by zero every step as the sweep
        // would move the body.
        eng::GameObject* holders[2] = {nullptr, nullptr};
        eng::GameObject* objects[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k) {
            if (c.parented) {
                holders[k] = Make(k ? "TwinHolder" : "Holder", {1.7f, 2.3f, 5.1f});
                holders[k]->transform()->SetRotation(eng::Quaternion::Euler(10, 37, -4));
                holders[k]->transform()->SetLocalScale({1.3f, 0.9f, 1.1f});
            }
            objects[k] = Make(k ? "Twin" : "Body", {}, holders[k]);
            objects[k]->transform()->SetLocalPosition(c.local);
        }
        eng::Rigidbody* body = Body(objects[0], false);
        eng::BoxCollider* box = c.shaped ? Box(objects[0], {0.5f, 0.5f, 0.5f}) : nullptr;
        eng::Transform* twin = objects[1]->transform();
        Make("Driver", {0, 50, 0})->AddComponent<StepHook>([&](StepHook&) {
            if (c.parentMoves)
                for (eng::GameObject* holder : holders) holder->transform()->Translate({0.013f, 0, -0.007f}, true);
            twin->SetPosition(twin->position() + eng::Vector3{});
        });
        const eng::Vector3 start = objects[0]->transform()->position();
        for (int step = 0; step < 10; ++step) {
            Steps(1);
            ASSERT_FALSE(body->IsSleeping());
            ASSERT_EQ(bits(objects[0]->transform()->localPosition()), bits(twin->localPosition())) << step;
            ASSERT_EQ(bits(objects[0]->transform()->position()), bits(twin->position())) << step;
        }
        if (c.parentMoves) {
            EXPECT_GT(objects[0]->transform()->position().x, start.x + 0.1f);
        }
        if (box) {
            eng::BoxCollider* made = Box(objects[1], box->size);
            EXPECT_EQ(box->bounds(), made->bounds());
        }
    }
}

// A pile asleep on a floor whose lowest brick is taken away falls onto the floor: the bricks above it wake though
// nothing but their support changed.
TEST_F(PhysicsTest, APileWhoseLowestBrickIsTakenAwayFalls) {
    for (const bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
        ClearScene();
        Box(Make("Floor", {0, -0.5f, 0}), {20, 1, 20});
        std::vector<eng::Rigidbody*> pile;
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* go = Make("Brick" + std::to_string(i), {0, 0.5f + 1.02f * i, 0});
            pile.push_back(Body(go, true));
            Box(go, {1, 1, 1});
        }
        Steps(80);
        ASSERT_TRUE(std::ranges::all_of(pile, [](const eng::Rigidbody* b) { return b->IsSleeping(); }));
        const float top = pile[2]->position().y;
        if (destroyed)
            world.DestroyImmediate(pile[0]->gameObject());
        else
            pile[0]->gameObject()->SetActive(false);
        Steps(60);
        EXPECT_NEAR(pile[1]->position().y, 0.5f, 0.05f);
        EXPECT_NEAR(pile[2]->position().y, top - 1.0f, 0.07f);
    }
}

}  // namespace
}  // namespace enginetest
