#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eng/anim/AnimatorController.h"
#include "eng/anim/AnimatorStateInfo.h"
#include "eng/scene/Component.h"

namespace eng {

enum class AnimatorUpdateMode {
    /// Scaled frame time: a time scale of 0 holds the animation.
    Normal,
    UnscaledTime,
};

/// One thing an animator was told or did, as `Animator::History` keeps it.
struct AnimatorRecord {
    int64_t frame = 0;
    /// "bool", "int", "float", "trigger", "resetTrigger", "play", "enter", "exit", "event" or "controller".
    std::string op;
    /// The parameter, state, event function or controller.
    std::string name;
    float value = 0.0f;
};

/// Plays a controller's state machine headless: named parameters, states timed by their clips, transitions,
/// state behaviours and the clips' animation events, so logic that waits on an animation runs without
/// drawing. Animators advance once a frame, right after the tweens, in creation order (the world walks only the
/// active and enabled ones with a controller; a transition's conditions are looked at again only when a
/// parameter or the state changed), by the frame time
/// (scaled unless `updateMode` says otherwise) times `speed`; an animator on an inactive object or disabled
/// holds its state. Animation events go to the components of the animator's own object that are
/// `AnimationEventReceiver`s, active and enabled. Without a controller the parameters are a plain named store.
/// With one, a parameter it does not declare is logged (once per name) and ignored.
/// Changes of parameters (and every trigger, state change and event) are traced as kind "animator" with
/// "object", "op", "name" and "value", and kept in `History` where the world's settings ask for it
/// (`WorldSettings::animatorHistory`, on in tests).
class Animator : public Component {
public:
    /// Registers the animator to be advanced every frame.
    Animator();
    ~Animator() override;

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The bound controller, or nullptr.
    std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return controller_; }
    /// Binds a controller (nullptr unbinds): parameters start from its defaults and the default state is
    /// entered at the next update. Made inside an animator callback, it takes effect when that update ends.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    /// Sets a trigger: it stays set until a transition that tests it is taken, or `ResetTrigger`.
    void SetTrigger(std::string_view name);
    /// Clears a trigger that no transition used.
    void ResetTrigger(std::string_view name);
    /// A bool's value, or whether a trigger is set; false when missing.
    bool GetBool(std::string_view name) const;
    /// An int parameter's value; 0 when missing.
    int GetInteger(std::string_view name) const;
    /// A float parameter's value; 0 when missing.
    float GetFloat(std::string_view name) const;
    /// The parameters with their kinds and current values (in the defaults' fields), in declaration order.
    std::vector<AnimatorControllerParameter> parameters() const;
    /// How many parameters there are.
    int parameterCount() const { return static_cast<int>(params_.size()); }

    /// Switches to a state now (its exit and enter behaviours run), at `normalizedTime`; an unknown state is
    /// logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// The current state; an empty name before the first update or without a controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    /// Advances by `deltaTime` seconds (times `speed`) now; the world does this every frame.
    void Update(float deltaTime);

    /// What the animator was told and did, oldest first; empty unless the world keeps animator histories.
    const std::vector<AnimatorRecord>& History() const { return history_; }
    /// Forgets the history.
    void ClearHistory() { history_.clear(); }
    /// Animation events that found no receiver, by function name.
    const std::set<std::string>& UnreceivedEvents() const { return unreceived_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    // A controller's transition with its names looked up once, when the controller is bound: an update
    // compares numbers, not strings. States are compared by the first state of the same name.
    struct Route {
        int from = -1;              // first state named `from`; -1 from any state, -2 from none
        int toName = -2;            // first state named `to`, -2 for none
        int target = -1;            // the last state named `to`, which the transition enters; -1 for none
        size_t firstCondition = 0;  // in routeConditions_: the first parameter each condition names, -1 for none
    };

    Param* FindParam(std::string_view name, AnimatorControllerParameterType type, bool create);
    const Param* FindParam(std::string_view name) const;
    void Bind(std::shared_ptr<const AnimatorController> controller);
    void Enter(int state, float time);
    void Leave();
    bool TryTransitions();
    bool ConditionsHold(const AnimatorStateTransition& t, const Route& route) const;
    void FireEvents(double from, double to);
    void Dispatch(const AnimationEvent& event);
    void Relist();
    AnimatorStateInfo InfoOf(int state) const;
    float NormalizedTime(int state) const;
    void Record(std::string_view op, std::string_view name, float value);
    bool Live() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> pending_;
    bool hasPending_ = false;
    std::vector<Param> params_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    std::vector<int> stateNames_;                                                  // per state: see Route
    std::vector<Route> routes_;
    std::vector<int> routeConditions_;  // per transition
    int state_ = -1;
    double time_ = 0.0;  // seconds in the current state
    bool entered_ = false;
    int updating_ = 0;
    std::set<std::string> warned_;
    std::set<std::string> unreceived_;
    std::vector<AnimatorRecord> history_;
    uint64_t order_;  // among the world's animators, in creation order
    bool keepHistory_ = false;
    bool enabledHere_ = false;  // between OnEnable and OnDisable: with a controller, the world advances it
    // Per state: the transitions that can be taken from it (in routes_), in the order they are tried; state s's
    // are candidates_[candidateStarts_[s]] up to candidateStarts_[s + 1].
    std::vector<int> candidates_;
    std::vector<size_t> candidateStarts_;
    // Counts every change of a parameter's value, so an update knows when conditions must be looked at again.
    uint64_t paramChanges_ = 0;
    // The state and parameter count the conditions were last looked at for, and the candidates that held then
    // (in order): those wait only for their exit time.
    int checkedState_ = -1;
    uint64_t checkedChanges_ = 0;
    std::vector<int> armed_;
    bool listed_ = false;  // in the world's list of playing animators
};

}  // namespace eng
