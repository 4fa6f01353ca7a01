/*
 * Pins down the order in which a phase machine runs its callbacks and what it records. ChangeState
 * ends the old state, raises StateChanged and starts the new one, and a start callback may call it
 * again. The tests gather callbacks in one shared list, while the world keeps the phases entered
 * under the machine's log tag. Comparing the two shows that a phase without a registered state
 * still counts as a change.
 */
#include "kit/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace {

enum class Light { Off = 0, Red = 1, Green = 2, Blue = 3 };

// The views point at string literals, so they stay valid after the return.
std::string_view PhaseName(Light light) {
    switch (light) {
        case Light::Off:
            return "Off";
        case Light::Red:
            return "Red";
        case Light::Green:
            return "Green";
        case Light::Blue:
            return "Blue";
    }
    return "?";
}

using Machine = kit::StateMachine<Light>;
using LightState = kit::State<Light>;

struct StateMachineTest : ::testing::Test {
    eng::testing::World world;
    std::vector<std::string> calls;

    LightState Logged(Light phase) {
        const std::string name(PhaseName(phase));
        // Both callbacks hold their own copy of the name, because the local string is gone when
        // they run; they reach the list through the fixture.
        return LightState(
            phase, [this, name] { calls.push_back("start " + name); },
            [this, name] { calls.push_back("end " + name); });
    }
};

TEST_F(StateMachineTest, ChangeEndsTheOldPhaseThenAnnouncesThenStartsTheNewOne) {
    Machine machine("Lights");
    machine.AddState(Logged(Light::Red));
    machine.AddState(Logged(Light::Green));
    machine.StateChanged.Add([&](Light phase) { calls.push_back("changed " + std::string(PhaseName(phase))); });

    EXPECT_EQ(machine.CurrentPhase(), Light::Off);
    machine.ChangeState(Light::Red, false);
    machine.ChangeState(Light::Green, false);

    // Off has no registered state, so leaving it adds no "end Off".
    EXPECT_EQ(calls, (std::vector<std::string>{"changed Red", "start Red", "end Red", "changed Green", "start Green"}));
    EXPECT_EQ(world.Phases("Lights"), (std::vector<std::string>{"Red", "Green"}));
}

TEST_F(StateMachineTest, AStartCallbackMayChangeThePhaseAgain) {
    Machine machine("Lights");
    machine.AddState(LightState(Light::Red, [&] {
        calls.push_back("start Red");
        machine.ChangeState(Light::Green, false);
        calls.push_back("back in Red");
    }));
    machine.AddState(LightState(Light::Green, [&] {
        calls.push_back("start Green");
        machine.ChangeState(Light::Blue, false);
    }));

    machine.ChangeState(Light::Red, false);

    // The outer calls are still returning when Blue is set. If ChangeState wrote the phase after
    // the start callback, it would fall back to Green and then Red.
    EXPECT_EQ(machine.CurrentPhase(), Light::Blue);
    EXPECT_EQ(calls, (std::vector<std::string>{"start Red", "start Green", "back in Red"}));
    EXPECT_EQ(world.Phases("Lights"), (std::vector<std::string>{"Red", "Green", "Blue"}));
}

TEST_F(StateMachineTest, TheSameStateGuardSkipsARepeatOnlyWhenSet) {
    Machine machine("Lights");
    machine.AddState(Logged(Light::Red));
    machine.ChangeState(Light::Red, true);   // from Off: a real change
    machine.ChangeState(Light::Red, true);   // guarded repeat: nothing at all
    machine.ChangeState(Light::Red, false);  // unguarded repeat: ends and starts again

    EXPECT_EQ(calls, (std::vector<std::string>{"start Red", "end Red", "start Red"}));
    // Three calls leave two records, since the guarded repeat is not recorded either.
    EXPECT_EQ(world.Phases("Lights").size(), 2u);
}

TEST_F(StateMachineTest, RegistrationKeepsTheFirstStateOfAPhaseAndRemovalForgetsIt) {
    Machine machine;
    machine.AddState(LightState(Light::Red, [&] { calls.push_back("first"); }));
    machine.AddState(LightState(Light::Red, [&] { calls.push_back("second"); }));
    machine.ChangeState(Light::Red, false);
    // Red is current when it is removed, so the next change runs no callback. The rejected
    // "second" state does not move up in its place.
    machine.Removestate(Light::Red);
    machine.ChangeState(Light::Red, false);  // no state: only the phase changes

    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(machine.CurrentPhase(), Light::Red);
    // A machine built without a tag records under "StateMachine", and the change made after the
    // removal is counted too.
    EXPECT_EQ(world.Phases("StateMachine").size(), 2u);
}

TEST_F(StateMachineTest, AnEmptyLogTagReadsStateMachine) {
    Machine machine("");
    EXPECT_EQ(machine.LogTag(), "StateMachine");
    machine.SetLogTag("Named");
    EXPECT_EQ(machine.LogTag(), "Named");
    machine.SetLogTag("");
    EXPECT_EQ(machine.LogTag(), "StateMachine");
}

}  // namespace
