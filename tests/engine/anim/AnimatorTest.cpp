#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/anim/AnimationEventReceiver.h"
#include "eng/anim/Animator.h"
#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;
using eng::AnimatorConditionMode;
using Kind = eng::AnimatorControllerParameterType;
constexpr float kFrame = 0.1f;

/// Writes "<state>.Enter", "<state>.Update <normalised time>" and "<state>.Exit".
class StateLog : public eng::StateMachineBehaviour {
public:
    explicit StateLog(Journal* journal) : journal_(journal) {}
    void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
        journal_->push_back(s.name + ".Enter");
    }
    void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", s.normalizedTime);
        journal_->push_back(s.name + ".Update " + text);
    }
    void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
        journal_->push_back(s.name + ".Exit");
    }

private:
    Journal* journal_;
};

/// Takes the events a punch animation calls.
class PunchEvents : public eng::Component, public eng::AnimationEventReceiver {
public:
    explicit PunchEvents(Journal* journal) : journal_(journal) {
        BindAnimationEvent("SmallHit", [this](const eng::AnimationEvent& e) { Note("SmallHit", e); });
        BindAnimationEvent("BigHit", [this](const eng::AnimationEvent& e) { Note("BigHit", e); });
        BindAnimationEvent("Step", [this](const eng::AnimationEvent& e) { Note("Step", e); });
    }

private:
    void Note(const char* what, const eng::AnimationEvent& e) {
        journal_->push_back(std::to_string(eng::Time::FrameCount()) + ":" + what + " " + e.clipName);
    }
    Journal* journal_;
};

eng::AnimationClip Clip(std::string name, float length, bool loop, std::vector<eng::AnimationEvent> events = {}) {
    eng::AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.isLooping = loop;
    c.events = std::move(events);
    return c;
}

eng::AnimationEvent Event(float time, std::string function) {
    eng::AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    return e;
}

/// Idle (default) -> Run on "IsRunning"; Run -> Punch on "Punch" (and back to Idle at its end); Limp while
/// "Limp" is set; Death from any state on "Death".
std::shared_ptr<eng::AnimatorController> RunnerController(Journal* journal) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Runner";
    c->AddParameter("IsRunning", Kind::Trigger);
    c->AddParameter("Punch", Kind::Trigger);
    c->AddParameter("Death", Kind::Trigger);
    c->AddParameter("Limp", Kind::Bool);
    c->AddParameter("State", Kind::Int);
    c->AddState("Idle", Clip("Idle", 1, true));
    c->AddState("Run", Clip("Run", 0.5f, true, {Event(0.0f, "Step"), Event(0.25f, "Step")}));
    c->AddState("Punch", Clip("ThrowPunch", 1, false, {Event(0.3f, "SmallHit"), Event(0.8f, "BigHit")}));
    c->AddState("Limp", Clip("Limp", 1, true));
    c->AddState("Death", Clip("Death", 1, false));
    c->AddTransition("Idle", "Run", {{AnimatorConditionMode::If, "IsRunning"}});
    c->AddTransition("Run", "Punch", {{AnimatorConditionMode::If, "Punch"}});
    c->AddTransition("Run", "Limp", {{AnimatorConditionMode::If, "Limp"}});
    c->AddTransition("Limp", "Run", {{AnimatorConditionMode::IfNot, "Limp"}});
    c->AddTransition("Punch", "Idle").hasExitTime = true;
    c->AddTransition("", "Death", {{AnimatorConditionMode::If, "Death"}}).canTransitionToSelf = false;
    for (const char* state : {"Idle", "Run", "Punch", "Limp", "Death"}) c->AddBehaviour(state, StateLog(journal));
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    eng::Animator* MakeAnimator() {
        eng::GameObject* go = world.CreateObject("Model");
        auto* animator = go->AddComponent<eng::Animator>();
        go->AddComponent<PunchEvents>(&events);
        animator->SetRuntimeAnimatorController(RunnerController(&journal));
        return animator;
    }
    void Frames(int n) { world.StepFrames(n, kFrame); }

    Journal journal;
    Journal events;
    eng::testing::World world;
};

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem) {
    eng::Animator* a = MakeAnimator();
    a->SetTrigger("Punch");  // nothing leads from Idle on it: it stays set
    a->SetTrigger("IsRunning");
    Frames(1);  // the first update enters the default state and may leave it at once, one transition an update
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Run");
    EXPECT_EQ(journal, (Journal{"Idle.Enter", "Idle.Exit", "Run.Enter"}));
    EXPECT_FALSE(a->GetBool("IsRunning"));
    EXPECT_TRUE(a->GetBool("Punch"));
    Frames(1);  // the stale trigger now leads on from Run
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Punch");
    EXPECT_FALSE(a->GetBool("Punch"));

    a->SetTrigger("Death");
    Frames(1);
    a->SetTrigger("Death");  // may not restart the state it leads to
    Frames(3);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Death");
    EXPECT_TRUE(a->GetBool("Death"));
    a->ResetTrigger("Death");
    EXPECT_FALSE(a->GetBool("Death"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Death.Enter"), 1);

    // Parameters the controller does not declare, or set as the wrong kind, are logged once and ignored.
    a->SetBool("Fly", true);
    a->SetBool("Fly", true);
    a->SetFloat("Limp", 2.0f);
    EXPECT_FALSE(a->GetBool("Fly"));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Animator \"Model\": parameter \"Fly\" does not exist"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Animator \"Model\": parameter \"Limp\" is of another kind"), 1);
}

// Only active and enabled animators advance: one disabled, or on an object deactivated, holds its state time
// and goes on from it when it is back, as does one made inactive before its first frame.
TEST_F(AnimatorTest, AnimatorsAdvanceOnlyWhileActiveAndEnabled) {
    eng::Animator* a = MakeAnimator();
    eng::Animator* b = MakeAnimator();
    eng::Animator* late = MakeAnimator();
    late->gameObject()->SetActive(false);
    Frames(6);
    const float held = a->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_GT(held, 0.0f);
    EXPECT_EQ(late->GetCurrentAnimatorStateInfo().name, "");  // never updated
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    late->gameObject()->SetActive(true);
    Frames(6);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, held);
    EXPECT_EQ(b->GetCurrentAnimatorStateInfo().normalizedTime, held);
    EXPECT_EQ(late->GetCurrentAnimatorStateInfo().normalizedTime, held);  // six frames, as the others had
    a->SetEnabled(true);
    b->gameObject()->SetActive(true);
    Frames(6);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, late->GetCurrentAnimatorStateInfo().normalizedTime);
    EXPECT_EQ(b->GetCurrentAnimatorStateInfo().normalizedTime, late->GetCurrentAnimatorStateInfo().normalizedTime);
}

// The history is kept only where the world's settings ask for it; the trace has every record either way.
TEST(AnimatorHistoryTest, KeptOnlyWhereTheSettingsAskForIt) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        eng::WorldSettings settings = eng::testing::TestSettings();
        settings.animatorHistory = kept;
        eng::testing::World world(settings);
        auto* animator = world.CreateObject("Model")->AddComponent<eng::Animator>();
        animator->SetBool("Ready", true);
        animator->SetFloat("Speed", 2.0f);
        EXPECT_EQ(animator->History().size(), kept ? 2u : 0u);
        EXPECT_EQ(world.Trace().OfKind("animator").size(), 2u);
    }
}

TEST_F(AnimatorTest, StateBehavioursSeeEntryUpdatesWithNormalisedTimeAndExit) {
    eng::Animator* a = MakeAnimator();
    a->SetTrigger("IsRunning");
    Frames(1);
    journal.clear();
    Frames(6);  // Run's clip is 0.5 s and loops: its normalised time keeps growing past 1
    a->SetBool("Limp", true);
    Frames(1);
    a->SetBool("Limp", false);
    Frames(1);
    const Journal expected = {"Run.Update 0.20", "Run.Update 0.40",  "Run.Update 0.60", "Run.Update 0.80",
                              "Run.Update 1.00", "Run.Update 1.20",  "Run.Update 1.40", "Run.Exit",
                              "Limp.Enter",      "Limp.Update 0.10", "Limp.Exit",       "Run.Enter"};
    EXPECT_EQ(journal, expected);

    // Speed scales the clock; a time scale of 0 holds a normal animator but not an unscaled one.
    a->speed = 2;
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
    world.Time().SetTimeScale(0);
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
    a->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.8f, 1e-4f);
}

TEST_F(AnimatorTest, AnimationEventsFireAtTheirClipTimes) {
    eng::Animator* a = MakeAnimator();
    a->SetTrigger("IsRunning");
    Frames(7);  // Run from frame 1: its step at 0 on entry, at 0.25 s (frame 4), and at 0 of the next loop
    a->SetTrigger("Punch");
    Frames(1);   // frame 8 enters Punch
    Frames(10);  // its events at 0.3 s and 0.8 s; at its end (1 s, frame 18) back to Idle
    const Journal expected = {"1:Step Run", "4:Step Run", "6:Step Run", "11:SmallHit ThrowPunch",
                              "16:BigHit ThrowPunch"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");  // left at the end of the punch clip
    EXPECT_TRUE(a->UnreceivedEvents().empty());

    // An event nobody takes is logged once per name.
    auto lonely = std::make_shared<eng::AnimatorController>();
    lonely->AddState("Wave", Clip("Wave", 0.2f, true, {Event(0.1f, "Hello")}));
    eng::Animator* b = world.CreateObject("Waver")->AddComponent<eng::Animator>();
    b->SetRuntimeAnimatorController(lonely);
    Frames(5);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Animation event \"Hello\" of clip \"Wave\" on \"Waver\" has no receiver"),
              1);
}

TEST_F(AnimatorTest, RebindingStartsFromTheNewControllersDefaults) {
    eng::Animator* a = MakeAnimator();
    a->SetInteger("State", 2);
    a->SetTrigger("IsRunning");
    Frames(1);
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo().name, "Run");

    auto other = std::make_shared<eng::AnimatorController>();
    other->name = "Wall";
    other->AddParameter("State", Kind::Int).defaultInt = 1;
    other->AddState("Standing", Clip("Standing", 1, true));
    other->AddState("Broken", Clip("Broken", 1, false));
    other->AddTransition("Standing", "Broken", {{AnimatorConditionMode::Equals, "State", 2}});
    a->SetRuntimeAnimatorController(other);
    EXPECT_EQ(a->GetInteger("State"), 1);
    EXPECT_EQ(a->parameterCount(), 1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "");  // entered at the next update
    a->SetInteger("State", 2);
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Broken");

    // The history keeps what was set, as it changed, and each state change.
    std::vector<std::string> ops;
    for (const eng::AnimatorRecord& r : a->History()) ops.push_back(r.op + " " + r.name);
    const std::vector<std::string> expected = {
        "controller Runner", "int State",       "trigger IsRunning", "enter Idle",     "exit Idle",     "enter Run",
        "event Step",        "controller Wall", "int State",         "enter Standing", "exit Standing", "enter Broken"};
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(world.Trace().OfKind("animator").size(), expected.size());
}

// A bind works out each state's transitions afresh: rebinding between controllers of other shapes (more
// states, fewer, states sharing a name), unbinding and binding while disabled leave nothing of the last one.
// A transition enters the last state of its name and leaves from the first.
TEST_F(AnimatorTest, RebindingBetweenControllersOfOtherShapesTakesOnlyTheBoundOnesTransitions) {
    auto big = std::make_shared<eng::AnimatorController>();
    auto small = std::make_shared<eng::AnimatorController>();
    for (const auto& c : {big, small}) {
        c->AddParameter("Go", Kind::Trigger);
        c->AddParameter("Home", Kind::Trigger);
    }
    for (const char* state : {"S0", "S1", "S2", "S3"}) big->AddState(state, Clip(state, 1, true));
    big->AddTransition("S0", "S1", {{AnimatorConditionMode::If, "Go"}});
    big->AddTransition("S1", "S2", {{AnimatorConditionMode::If, "Go"}});
    big->AddTransition("S2", "S3", {{AnimatorConditionMode::If, "Go"}});
    big->AddTransition("", "S0", {{AnimatorConditionMode::If, "Home"}});
    small->AddState("Rest", Clip("Rest", 1, true));
    small->AddState("Twin", Clip("Twin", 2, true));
    small->AddState("Twin", Clip("Twin", 4, true));
    small->AddTransition("Rest", "Twin", {{AnimatorConditionMode::If, "Go"}});
    small->AddTransition("Twin", "Rest", {{AnimatorConditionMode::If, "Home"}});

    enum class Bind { Keep, Big, Small, None };
    struct Step {
        Bind bind;
        const char* trigger;
        bool enabled;
        const char* state;  // after the step's frame; "" not entered
        float length;       // which of the namesakes, by its clip
    };
    const Step steps[] = {
        {Bind::Big, nullptr, true, "S0", 1},     {Bind::Keep, "Go", true, "S1", 1},
        {Bind::Small, nullptr, true, "Rest", 1}, {Bind::Keep, "Go", true, "Twin", 4},
        {Bind::Keep, "Go", true, "Twin", 4},     {Bind::Keep, "Home", true, "Rest", 1},
        {Bind::Big, nullptr, true, "S0", 1},     {Bind::Keep, "Go", true, "S1", 1},
        {Bind::Keep, "Go", true, "S2", 1},       {Bind::Keep, "Home", true, "S0", 1},
        {Bind::None, nullptr, true, "", 1},      {Bind::Small, nullptr, false, "", 1},
        {Bind::Keep, nullptr, true, "Rest", 1},  {Bind::Small, nullptr, true, "Rest", 1},
        {Bind::Keep, "Go", true, "Twin", 4},     {Bind::Keep, "Home", true, "Rest", 1},
    };
    eng::Animator* a = world.CreateObject("Model")->AddComponent<eng::Animator>();
    int row = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(row++);
        a->SetEnabled(step.enabled);
        if (step.bind == Bind::Big) a->SetRuntimeAnimatorController(big);
        if (step.bind == Bind::Small) a->SetRuntimeAnimatorController(small);
        if (step.bind == Bind::None) a->SetRuntimeAnimatorController(nullptr);
        if (step.trigger) a->SetTrigger(step.trigger);
        Frames(1);
        const eng::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
        EXPECT_EQ(info.name, step.state);
        EXPECT_EQ(info.length, step.length);
    }
}

// Transitions name states and parameters: one that names a parameter the controller lacks never holds, and
// one that leads to a state it lacks is passed over for the next.
TEST_F(AnimatorTest, TransitionsNamingWhatIsNotThereAreNeverTaken) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("Go", Kind::Trigger);
    c->AddState("Wait", Clip("Wait", 1, true));
    c->AddState("Wrong", Clip("Wrong", 1, true));
    c->AddState("Walk", Clip("Walk", 1, true));
    c->AddTransition("Wait", "Wrong", {{AnimatorConditionMode::If, "Missing"}});
    c->AddTransition("Wait", "Nowhere", {{AnimatorConditionMode::If, "Go"}});
    c->AddTransition("Wait", "Walk", {{AnimatorConditionMode::If, "Go"}});
    eng::Animator* a = world.CreateObject("Model")->AddComponent<eng::Animator>();
    a->SetRuntimeAnimatorController(c);
    Frames(2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Wait");
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Walk");
    EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorTest, ControllersAndClipsReadFromDesignerRecords) {
    world.Assets().Register<eng::AnimationClip>(
        "AnimationClips", {std::make_shared<eng::AnimationClip>(Clip("Shared", 2, false, {Event(1, "BigHit")}))});
    const auto json = nlohmann::ordered_json::parse(R"({
        "name": "Machine",
        "parameters": [{"name": "Hit", "type": "Trigger"}, {"name": "Power", "type": "Float", "default": 0.5},
                       {"name": "Odd", "type": "Colour"}],
        "clips": [{"name": "Idle", "length": 1, "loop": true},
                  {"name": "Smash", "length": 0.5, "events": [{"time": 0.9, "function": "SmallHit"}]}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Smash", "clip": "Smash"},
                   {"name": "Slow", "clip": "Shared", "speed": 0.5}, {"name": "Ghost", "clip": "Nowhere"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Any", "to": "Smash", "conditions": [{"parameter": "Hit", "mode": "If"}]},
                        {"from": "Smash", "to": "Slow", "hasExitTime": true, "exitTime": 1},
                        {"from": "Idle", "to": "Missing", "conditions": [{"parameter": "Hit"}]}]
    })");
    eng::AnimatorController controller;
    std::string error;
    ASSERT_TRUE(eng::ReadAsset(json, controller, error)) << error;
    EXPECT_EQ(controller.parameters.size(), 2u);  // the unknown kind is left out
    EXPECT_FLOAT_EQ(controller.FindParameter("Power")->defaultFloat, 0.5f);
    EXPECT_EQ(controller.transitions.size(), 2u);  // the one to a missing state is left out
    ASSERT_NE(controller.FindState("Slow"), nullptr);
    EXPECT_EQ(controller.FindState("Slow")->clip.length, 2.0f);
    EXPECT_EQ(controller.FindState("Ghost")->clip.events.size(), 0u);
    // The event past the clip's end is moved onto it.
    EXPECT_FLOAT_EQ(controller.FindState("Smash")->clip.events.at(0).time, 0.5f);
    EXPECT_TRUE(world.Log().ContainsFragment("names the missing clip \"Nowhere\""));

    eng::GameObject* go = world.CreateObject("Machine");
    go->AddComponent<PunchEvents>(&events);
    auto* a = go->AddComponent<eng::Animator>();
    a->SetRuntimeAnimatorController(std::make_shared<eng::AnimatorController>(controller));
    a->SetTrigger("Hit");
    Frames(1);   // Idle, then Smash at once
    Frames(5);   // Smash's end at 0.5 s: its event, then on to Slow
    Frames(20);  // Slow plays its 2 s clip at half speed: its event at 1 s of clip comes 2 s in
    EXPECT_EQ(events, (Journal{"6:SmallHit Smash", "26:BigHit Shared"}));

    nlohmann::ordered_json broken = {{"states", "Idle"}};
    EXPECT_FALSE(eng::ReadAsset(broken, controller, error));
}

/// Writes "<frame>:<object>:<state>.Enter" and, where `updates` says, "<frame>:<object>:<state>.Update"; runs
/// `onUpdate` (if any) at each update.
class FrameLog : public eng::StateMachineBehaviour {
public:
    FrameLog(Journal* journal, bool updates, std::function<void(eng::Animator&)> onUpdate = {})
        : journal_(journal), updates_(updates), onUpdate_(std::move(onUpdate)) {}
    void OnStateEnter(eng::Animator& a, const eng::AnimatorStateInfo& s, int) override { Note(a, s, "Enter"); }
    void OnStateUpdate(eng::Animator& a, const eng::AnimatorStateInfo& s, int) override {
        if (updates_) Note(a, s, "Update");
        if (onUpdate_) onUpdate_(a);
    }

private:
    void Note(const eng::Animator& a, const eng::AnimatorStateInfo& s, const char* what) {
        journal_->push_back(std::to_string(eng::Time::FrameCount()) + ":" + a.name() + ":" + s.name + "." + what);
    }
    Journal* journal_;
    bool updates_;
    std::function<void(eng::Animator&)> onUpdate_;
};

// A transition's conditions are judged again whenever a parameter or the state changes, from outside, from a
// state's own behaviour in the same update, or by a trigger a transition used up: one that held and then stopped
// holding before its exit time is not taken, and a restart from any state repeats while its bool holds but
// happens once for a trigger.
TEST_F(AnimatorTest, ConditionsAreJudgedAnewWhenAParameterOrTheStateChanges) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("Ready", Kind::Bool);
    c->AddParameter("Spin", Kind::Bool);
    c->AddParameter("Count", Kind::Int);
    c->AddParameter("Restart", Kind::Trigger);
    c->AddState("Idle", Clip("Idle", 1, true));
    c->AddState("Wave", Clip("Wave", 1, true));
    c->AddState("Spin", Clip("Spin", 1, true));
    auto& ready = c->AddTransition("Idle", "Wave", {{AnimatorConditionMode::If, "Ready"}});
    ready.hasExitTime = true;
    ready.exitTime = 0.9f;
    c->AddTransition("Wave", "Idle", {{AnimatorConditionMode::Greater, "Count", 2}});
    c->AddTransition("", "Spin", {{AnimatorConditionMode::If, "Spin"}});
    c->AddTransition("", "Spin", {{AnimatorConditionMode::If, "Restart"}});
    for (const char* state : {"Idle", "Spin"}) c->AddBehaviour(state, FrameLog(&journal, false));
    // Each update in Wave counts up: the third makes the way back hold at once.
    c->AddBehaviour(
        "Wave", FrameLog(&journal, false, [](eng::Animator& a) { a.SetInteger("Count", a.GetInteger("Count") + 1); }));
    eng::Animator* a = world.CreateObject("Model")->AddComponent<eng::Animator>();
    a->SetRuntimeAnimatorController(c);
    Frames(3);  // Idle at 0.2
    a->SetBool("Ready", true);
    Frames(3);  // held, but short of the exit time
    a->SetBool("Ready", false);
    Frames(6);  // past the exit time, no longer holding
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
    a->SetBool("Ready", true);
    Frames(4);  // at once (frame 13), then three updates in Wave
    a->SetBool("Spin", true);
    Frames(4);  // from any state, restarting itself while the bool holds
    a->SetBool("Spin", false);
    Frames(2);
    a->SetTrigger("Restart");  // used up by the restart it makes
    Frames(3);
    const Journal expected = {"1:Model:Idle.Enter",  "13:Model:Wave.Enter", "16:Model:Idle.Enter",
                              "17:Model:Spin.Enter", "18:Model:Spin.Enter", "19:Model:Spin.Enter",
                              "20:Model:Spin.Enter", "23:Model:Spin.Enter"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Spin");
}

// The frame's walk keeps creation order while an update binds, unbinds or disables other animators: one later in
// the order that gets a controller plays in that frame, one earlier from the next; one disabled or unbound
// before its turn does not advance.
TEST_F(AnimatorTest, AnUpdateThatBindsOrDisablesOthersKeepsTheWalksOrder) {
    auto plain = std::make_shared<eng::AnimatorController>();
    plain->AddState("Idle", Clip("Idle", 1, true));
    plain->AddBehaviour("Idle", FrameLog(&journal, true));
    auto* early = world.CreateObject("Early")->AddComponent<eng::Animator>();
    auto* actor = world.CreateObject("Actor")->AddComponent<eng::Animator>();
    auto* late = world.CreateObject("Late")->AddComponent<eng::Animator>();
    auto* disabled = world.CreateObject("Disabled")->AddComponent<eng::Animator>();
    auto* unbound = world.CreateObject("Unbound")->AddComponent<eng::Animator>();
    disabled->SetRuntimeAnimatorController(plain);
    unbound->SetRuntimeAnimatorController(plain);
    bool done = false;
    auto acting = std::make_shared<eng::AnimatorController>();
    acting->AddState("Act", Clip("Act", 1, true));
    acting->AddBehaviour("Act", FrameLog(&journal, true, [&](eng::Animator&) {
                             if (std::exchange(done, true)) return;
                             early->SetRuntimeAnimatorController(plain);
                             late->SetRuntimeAnimatorController(plain);
                             disabled->SetEnabled(false);
                             unbound->SetRuntimeAnimatorController(nullptr);
                         }));
    actor->SetRuntimeAnimatorController(acting);
    Frames(1);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"2:Actor:Act.Update", "2:Late:Idle.Enter"}));
    journal.clear();
    disabled->SetEnabled(true);
    Frames(1);
    const Journal third = {"3:Early:Idle.Enter", "3:Actor:Act.Update", "3:Late:Idle.Update", "3:Disabled:Idle.Update"};
    EXPECT_EQ(journal, third);
    EXPECT_NEAR(disabled->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-6f);  // held in frame 2
    EXPECT_EQ(unbound->GetCurrentAnimatorStateInfo().name, "");
}

}  // namespace
}  // namespace enginetest
