#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "eng/anim/AnimationClip.h"
#include "eng/anim/StateMachineBehaviour.h"

namespace eng {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A named parameter of a controller, with the value an animator starts from.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition: a bool or trigger set (`If`) or clear (`IfNot`), or a number against `threshold`.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// A way from one state (or from any state, when `from` is empty) to another. It is taken at an animator
/// update when all its conditions hold and, with `hasExitTime`, the state's normalised time has reached
/// `exitTime`; the triggers it tests are then used up. A transition with neither is never taken.
/// Transitions are instant: the new state starts at time 0 in that update.
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

/// A state: the clip it plays (its length and events), its speed and its behaviours.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::vector<StateBehaviourFactory> behaviours;
};

/// A state machine shared by animators: parameters, states and transitions. Transitions from any state are
/// tried first, then the current state's, each group in the order added; the first that holds is taken.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    /// The state an animator starts in; the first state when empty.
    std::string defaultState;

    /// Declares a parameter; its default is set on the returned record.
    AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
    /// Adds a state playing `clip` at `speed`.
    AnimatorState& AddState(std::string stateName, AnimationClip clip = {}, float speed = 1.0f);
    /// A transition from `from` ("" for any state) to `to`.
    AnimatorStateTransition& AddTransition(std::string from, std::string to,
                                           std::vector<AnimatorCondition> conditions = {});
    /// Attaches a behaviour to a state: every animator bound to the controller gets a copy of `prototype`.
    template <class T>
    void AddBehaviour(std::string_view stateName, T prototype) {
        AddBehaviourFactory(stateName,
                            [prototype] { return std::unique_ptr<StateMachineBehaviour>(new T(prototype)); });
    }
    /// Attaches a behaviour made by `make` for each animator; a state that does not exist logs an error.
    void AddBehaviourFactory(std::string_view stateName, StateBehaviourFactory make);

    /// The state of that name, or nullptr.
    const AnimatorState* FindState(std::string_view stateName) const;
    /// The parameter of that name, or nullptr.
    const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;
    /// Index of the default state, or -1 without states.
    int DefaultStateIndex() const;
};

/// Reads {"name", "parameters": [{"name", "type": "Float"|"Int"|"Bool"|"Trigger", "default"}],
/// "clips": [clip records], "states": [{"name", "clip", "speed"}], "defaultState",
/// "transitions": [{"from" ("Any" or absent for any state), "to", "conditions": [{"parameter", "mode": "If"|
/// "IfNot"|"Greater"|"Less"|"Equals"|"NotEqual", "threshold"}], "hasExitTime", "exitTime"}]}. A state's clip is
/// looked up among the record's clips, then in the "AnimationClips" data folder. Entries that name what does
/// not exist are logged and left out; behaviours are attached by code.
bool ReadAsset(const nlohmann::ordered_json& json, AnimatorController& controller, std::string& error);

}  // namespace eng
