/*
 * Builds an animator controller, either piece by piece through the Add methods or from a JSON
 * object through ReadAsset. States, parameters and transitions refer to one another by name, and
 * the Find methods resolve a name by a linear search that returns the first match or null.
 * ReadAsset works in a fixed order: parameters, clips and states come before transitions, because
 * a transition is kept only if the names it uses can already be found. A faulty entry is logged
 * and left out, while the rest of the controller still loads.
 */
#include "eng/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "eng/World.h"

namespace eng {

// The result refers to the stored element, so a caller can go on filling it in, as ReadAsset does
// with the default values.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type) {
    parameters.push_back(AnimatorControllerParameter{std::move(parameterName), type});
    return parameters.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClip clip, float speed) {
    states.push_back(AnimatorState{std::move(stateName), std::move(clip), speed, {}});
    return states.back();
}

// Names are stored unchecked here. ReadAsset does its own checks and appends to transitions
// directly, since it also sets the exit time and self-transition fields that this method leaves at
// their defaults.
AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                           std::vector<AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// The factory goes to the first state of that name, so the state must be added beforehand;
// otherwise the factory is dropped with an error. Returning right after the move keeps the
// moved-from factory from being used again.
void AnimatorController::AddBehaviourFactory(std::string_view stateName, StateBehaviourFactory make) {
    for (AnimatorState& s : states)
        if (s.name == stateName) {
            s.behaviours.push_back(std::move(make));
            return;
        }
    Debug::LogError("Animator controller \"" + name + "\" has no state \"" + std::string(stateName) +
                    "\" for a behaviour");
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const AnimatorControllerParameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

// Gives -1 only when there are no states. An empty or unknown default name falls back to the first
// state: with states Idle, Run and Jump, "Run" gives 1 and "Fly" gives 0.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == defaultState) return static_cast<int>(i);
    return 0;
}

namespace {

std::optional<AnimatorControllerParameterType> ParameterType(const std::string& text) {
    if (text == "Float") return AnimatorControllerParameterType::Float;
    if (text == "Int") return AnimatorControllerParameterType::Int;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    if (text == "Trigger") return AnimatorControllerParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ConditionMode(const std::string& text) {
    if (text == "If") return AnimatorConditionMode::If;
    if (text == "IfNot") return AnimatorConditionMode::IfNot;
    if (text == "Greater") return AnimatorConditionMode::Greater;
    if (text == "Less") return AnimatorConditionMode::Less;
    if (text == "Equals") return AnimatorConditionMode::Equals;
    if (text == "NotEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

const nlohmann::ordered_json& ArrayOr(const nlohmann::ordered_json& json, const char* key) {
    // The fallback is static because a reference to it is returned and must outlive the call.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::array();
    return json.contains(key) && json.at(key).is_array() ? json.at(key) : empty;
}

}  // namespace

// Returns false with error set when the outer shape is wrong, before the controller is touched.
// Faults inside single entries are logged instead and the result is still true, so true does not
// mean that every entry was kept.
bool ReadAsset(const nlohmann::ordered_json& json, AnimatorController& controller, std::string& error) {
    if (!json.is_object()) {
        error = "an animator controller must be an object";
        return false;
    }
    // A missing key is allowed and reads as an empty list; only a key that is present with another
    // type fails the whole asset.
    for (const char* key : {"parameters", "clips", "states", "transitions"})
        if (json.contains(key) && !json.at(key).is_array()) {
            error = std::string("\"") + key + "\" must be an array";
            return false;
        }
    if (json.contains("name")) controller.name = json.at("name").get<std::string>();
    const std::string label = "Animator controller \"" + controller.name + "\": ";

    for (const auto& p : ArrayOr(json, "parameters")) {
        const std::string name = p.value("name", std::string());
        const auto type = ParameterType(p.value("type", std::string()));
        if (name.empty() || !type) {
            Debug::LogError(label + "parameter \"" + name + "\" has no name or an unknown type; left out");
            continue;
        }
        AnimatorControllerParameter& param = controller.AddParameter(name, *type);
        if (p.contains("default")) {
            const auto& d = p.at("default");
            if (d.is_boolean()) param.defaultBool = d.get<bool>();
            // A number fills both numeric defaults whatever the declared type, so 2.7 gives a
            // float of 2.7 and an int of 2. The bool default changes only for a JSON boolean.
            if (d.is_number()) {
                param.defaultFloat = d.get<float>();
                param.defaultInt = d.get<int>();
            }
        }
    }

    std::vector<AnimationClip> clips;
    for (const auto& c : ArrayOr(json, "clips")) {
        AnimationClip clip;
        std::string clipError;
        if (ReadAsset(c, clip, clipError))
            clips.push_back(std::move(clip));
        else
            Debug::LogError(label + clipError);
    }
    // Clips defined in this controller win over shared ones of the same name. The shared folder is
    // searched only when a World is current, so a controller can also be read without one.
    auto findClip = [&](const std::string& clipName) -> std::optional<AnimationClip> {
        for (const AnimationClip& c : clips)
            if (c.name == clipName) return c;
        if (World::HasCurrent())
            for (const auto& c : World::Current().Assets().LoadAll<AnimationClip>("AnimationClips"))
                if (c->name == clipName) return *c;
        return std::nullopt;
    };
    for (const auto& s : ArrayOr(json, "states")) {
        const std::string name = s.value("name", std::string());
        // State names must be unique because transitions, behaviours and the default state find a
        // state by name and would only reach the first of two.
        if (name.empty() || controller.FindState(name)) {
            Debug::LogError(label + "a state without a name or named twice (\"" + name + "\") is left out");
            continue;
        }
        // A state with no clip name keeps this default clip silently; a name that cannot be found
        // keeps it too, but is logged.
        AnimationClip clip;
        if (const std::string clipName = s.value("clip", std::string()); !clipName.empty()) {
            if (auto found = findClip(clipName))
                clip = *found;
            else
                Debug::LogError(label + "state \"" + name + "\" names the missing clip \"" + clipName +
                                "\"; it plays one second without events");
        }
        controller.AddState(name, std::move(clip), s.value("speed", 1.0f));
    }
    // Checked after all states are in, so the default may name any of them. Clearing an unknown
    // name leaves DefaultStateIndex to pick index 0.
    controller.defaultState = json.value("defaultState", std::string());
    if (!controller.defaultState.empty() && !controller.FindState(controller.defaultState)) {
        Debug::LogError(label + "the default state \"" + controller.defaultState +
                        "\" does not exist; the first state is used");
        controller.defaultState.clear();
    }

    for (const auto& t : ArrayOr(json, "transitions")) {
        AnimatorStateTransition transition;
        transition.from = t.value("from", std::string());
        // An empty source means any state, so "Any" and a missing "from" end up the same, and a
        // state that is itself called "Any" cannot be named as a source here.
        if (transition.from == "Any") transition.from.clear();
        transition.to = t.value("to", std::string());
        transition.hasExitTime = t.value("hasExitTime", false);
        transition.exitTime = t.value("exitTime", 1.0f);
        transition.canTransitionToSelf = t.value("canTransitionToSelf", true);
        bool valid =
            controller.FindState(transition.to) && (transition.from.empty() || controller.FindState(transition.from));
        for (const auto& c : ArrayOr(t, "conditions")) {
            const auto mode = ConditionMode(c.value("mode", std::string("If")));
            const std::string parameter = c.value("parameter", std::string());
            // One bad condition rejects the whole transition. Dropping just the condition would
            // leave a transition with fewer requirements than the data asked for.
            if (!mode || !controller.FindParameter(parameter)) {
                valid = false;
                break;
            }
            transition.conditions.push_back(AnimatorCondition{*mode, parameter, c.value("threshold", 0.0f)});
        }
        if (!valid) {
            Debug::LogError(label + "the transition from \"" + transition.from + "\" to \"" + transition.to +
                            "\" names a missing state, parameter or mode; left out");
            continue;
        }
        controller.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace eng
