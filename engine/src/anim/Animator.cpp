#include "eng/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "eng/World.h"
#include "eng/anim/AnimationEventReceiver.h"
#include "eng/trace/Trace.h"

namespace eng {

namespace {

using Type = AnimatorControllerParameterType;

// A state whose clip loops many times within one update (a tiny clip, a long hitch) fires at most this many
// loops of events.
constexpr int kMaxLoopsPerUpdate = 64;
// Frame times are floats: ten frames of 0.1 s fall a hair short of the 1 s an event or exit time names.
constexpr double kTolerance = 1e-5;

/// The world's playing animators, advanced right after the tweens of every frame in creation order. An animator
/// joins the list when it is enabled on an active object with a controller bound and leaves it when it stops
/// being so, so a frame walks only the animators that play (one without a controller has nothing to advance).
class AnimatorSystem {
public:
    AnimatorSystem() {
        World::Current().SetAnimatorStep([this] { UpdateAll(); });
        active_.reserve(64);
    }
    // Its place in creation order.
    uint64_t Add() { return made_++; }
    // Entries stay sorted by order, which Add never hands out twice, so a second call for a listed
    // animator changes nothing.
    void Activate(Animator* animator, uint64_t order) {
        const auto at = Find(order);
        if (at != active_.end() && at->order == order) return;
        active_.insert(at, Entry{order, Handle<Animator>(animator)});
        ++changes_;
    }
    void Deactivate(uint64_t order) {
        const auto at = Find(order);
        if (at == active_.end() || at->order != order) return;
        active_.erase(at);
        ++changes_;
    }

private:
    struct Entry {
        uint64_t order;
        Handle<Animator> animator;
    };
    // Gives the first entry whose order is not below the given one, which is also the place to
    // insert it: with orders 2, 5 and 9, both Find(3) and Find(5) give the entry of 5.
    std::vector<Entry>::iterator Find(uint64_t order) {
        return std::lower_bound(active_.begin(), active_.end(), order,
                                [](const Entry& e, uint64_t o) { return e.order < o; });
    }
    void UpdateAll() {
        const TimeState& time = World::Current().Time();
        const uint64_t made = made_;  // animators made meanwhile start next frame
        bool dead = false;
        // In creation order. An update may enable or disable other animators: the walk then finds its place
        // anew, by the order of the next one due.
        for (size_t i = 0; i < active_.size() && active_[i].order < made;) {
            const uint64_t next = active_[i].order + 1;
            Animator* a = active_[i].animator.Get();
            if (!a) dead = true;
            if (!a || !a->isActiveAndEnabled()) {
                ++i;
                continue;
            }
            const uint64_t changes = changes_;
            a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
            // Say orders 2, 4 and 7 are listed and animator 4, at index 1, disables 2. Find(5)
            // then gives 7, now at index 1, where i + 1 would have skipped it.
            i = changes == changes_ ? i + 1 : static_cast<size_t>(Find(next) - active_.begin());
        }
        if (dead) std::erase_if(active_, [](const Entry& e) { return !e.animator; });
    }
    std::vector<Entry> active_;
    uint64_t made_ = 0;
    uint64_t changes_ = 0;  // entries added or removed, so a walk knows when its place moved
};

// A trigger keeps its state in the same field as a bool, so calls and conditions for one accept
// the other.
bool IsBoolLike(Type t) { return t == Type::Bool || t == Type::Trigger; }

}  // namespace

// A kept record starts with room for a run's parameter changes and state entries, so they allocate nothing.
Animator::Animator()
    : order_(World::Current().Service<AnimatorSystem>().Add()),
      keepHistory_(World::Current().Settings().animatorHistory) {
    if (keepHistory_) history_.reserve(64);
}

Animator::~Animator() = default;

void Animator::OnEnable() {
    enabledHere_ = true;
    Relist();
}

void Animator::OnDisable() {
    enabledHere_ = false;
    Relist();
}

void Animator::Relist() {
    // Most calls change nothing (an object made inactive disables every animator under it): those ask no list.
    const bool play = enabledHere_ && controller_;
    if (play == listed_) return;
    listed_ = play;
    AnimatorSystem& system = World::Current().Service<AnimatorSystem>();
    if (play)
        system.Activate(this, order_);
    else
        system.Deactivate(order_);
}

// Asked again between callbacks, because a handler may destroy this component or its object in the
// middle of a loop.
bool Animator::Live() const { return IsAlive() && gameObject() && gameObject()->IsAlive(); }

void Animator::Record(std::string_view op, std::string_view name, float value) {
    if (keepHistory_) history_.push_back(AnimatorRecord{Time::FrameCount(), std::string(op), std::string(name), value});
    if (Trace::Enabled())
        Trace::Emit("animator", {{"object", this->name()}, {"op", op}, {"name", name}, {"value", value}});
}

// ---------------------------------------------------------------- controller

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (updating_ > 0) {
        // Behaviours of the old controller may be running: they are replaced when the update ends.
        pending_ = std::move(controller);
        // A flag of its own, since a null controller is a valid request too. Of several requests
        // within one update the last one wins.
        hasPending_ = true;
        return;
    }
    Bind(std::move(controller));
}

void Animator::Bind(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    behaviours_.clear();
    stateNames_.clear();
    routes_.clear();
    routeConditions_.clear();
    candidates_.clear();
    candidateStarts_.clear();
    armed_.clear();
    checkedState_ = -1;
    ++paramChanges_;
    warned_.clear();
    state_ = -1;
    time_ = 0.0;
    entered_ = false;
    Record("controller", controller_ ? std::string_view(controller_->name) : std::string_view(), 0.0f);
    Relist();
    if (!controller_) return;
    // Every list is given its size first: a bind (four models bind at the scene's build) grows none of them.
    const auto& states = controller_->states;
    const auto& transitions = controller_->transitions;
    params_.reserve(controller_->parameters.size());
    for (const auto& p : controller_->parameters)
        params_.push_back(Param{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    behaviours_.reserve(states.size());
    for (const AnimatorState& s : states) {
        auto& list = behaviours_.emplace_back();
        for (const auto& make : s.behaviours)
            if (make)
                if (auto b = make()) list.push_back(std::move(b));
    }
    // The first and the last state of a name, in one walk.
    const auto statesNamed = [&](std::string_view name) {
        std::pair<int, int> found{-2, -1};
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) {
                if (found.first < 0) found.first = static_cast<int>(i);
                found.second = static_cast<int>(i);
            }
        return found;
    };
    stateNames_.reserve(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        // A state's first namesake comes no later than itself.
        int first = static_cast<int>(i);
        for (size_t j = 0; j < i; ++j)
            if (states[j].name == states[i].name) {
                first = static_cast<int>(j);
                break;
            }
        stateNames_.push_back(first);
    }
    size_t conditions = 0;
    for (const AnimatorStateTransition& t : transitions) conditions += t.conditions.size();
    routes_.reserve(transitions.size());
    routeConditions_.reserve(conditions);
    for (const AnimatorStateTransition& t : transitions) {
        const auto [toName, target] = statesNamed(t.to);
        routes_.push_back(
            Route{t.from.empty() ? -1 : statesNamed(t.from).first, toName, target, routeConditions_.size()});
        for (const AnimatorCondition& c : t.conditions) {
            int index = -1;
            for (size_t i = 0; i < params_.size() && index < 0; ++i)
                if (params_[i].name == c.parameter) index = static_cast<int>(i);
            routeConditions_.push_back(index);
        }
    }
    // Per state, the transitions that can ever be taken from it, in the order they are tried: those from any
    // state, then the state's own. Left out: one with neither conditions nor an exit time, one from any state
    // back to this one that may not restart it, one to no state, one that names a missing parameter.
    // They are kept one state after another in one list.
    size_t most = 0;
    candidateStarts_.reserve(stateNames_.size() + 1);
    for (const int current : stateNames_) {
        const size_t start = candidates_.size();
        candidateStarts_.push_back(start);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t r = 0; r < transitions.size(); ++r) {
                const AnimatorStateTransition& t = transitions[r];
                const Route& route = routes_[r];
                const bool any = route.from == -1;
                if ((pass == 0) != any || (!any && route.from != current)) continue;
                if (t.conditions.empty() && !t.hasExitTime) continue;
                if (any && !t.canTransitionToSelf && route.toName == current) continue;
                if (route.target < 0) continue;
                const auto first = routeConditions_.begin() + static_cast<std::ptrdiff_t>(route.firstCondition);
                if (std::find(first, first + static_cast<std::ptrdiff_t>(t.conditions.size()), -1) !=
                    first + static_cast<std::ptrdiff_t>(t.conditions.size()))
                    continue;
                candidates_.push_back(static_cast<int>(r));
            }
        most = std::max(most, candidates_.size() - start);
    }
    candidateStarts_.push_back(candidates_.size());
    armed_.reserve(most);
}

// ---------------------------------------------------------------- parameters

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// Finds a parameter for writing. A name of another kind gives null. A missing one is created if
// create is set and no controller is bound, and otherwise gives null as well. Each name warns once
// until Bind clears warned_. The pointer holds only until params_ grows or is rebuilt.
Animator::Param* Animator::FindParam(std::string_view name, Type type, bool create) {
    for (Param& p : params_)
        if (p.name == name) {
            const bool fits = p.type == type || (IsBoolLike(p.type) && IsBoolLike(type));
            if (fits) return &p;
            if (warned_.insert(std::string(name)).second)
                Debug::LogWarning("Animator \"" + this->name() + "\": parameter \"" + std::string(name) +
                                  "\" is of another kind");
            return nullptr;
        }
    if (!controller_ && create) {
        ++paramChanges_;
        params_.push_back(Param{std::string(name), type});
        return &params_.back();
    }
    if (warned_.insert(std::string(name)).second)
        Debug::LogWarning("Animator \"" + this->name() + "\": parameter \"" + std::string(name) + "\" does not exist");
    return nullptr;
}

// Works on triggers too and records them as such. An unchanged value returns early, so it leaves
// no record and does not make TryTransitions test its conditions again.
void Animator::SetBool(std::string_view name, bool value) {
    Param* p = FindParam(name, Type::Bool, true);
    if (!p || p->b == value) return;
    p->b = value;
    ++paramChanges_;
    Record(p->type == Type::Trigger ? (value ? "trigger" : "resetTrigger") : "bool", p->name, value ? 1.0f : 0.0f);
}

void Animator::SetInteger(std::string_view name, int value) {
    Param* p = FindParam(name, Type::Int, true);
    if (!p || p->i == value) return;
    p->i = value;
    ++paramChanges_;
    Record("int", p->name, static_cast<float>(value));
}

void Animator::SetFloat(std::string_view name, float value) {
    Param* p = FindParam(name, Type::Float, true);
    if (!p || p->f == value) return;
    p->f = value;
    ++paramChanges_;
    Record("float", p->name, value);
}

// A pulled trigger stays set until a transition with a condition on it is taken, ResetTrigger or
// SetBool clears it, or Bind starts over.
void Animator::SetTrigger(std::string_view name) {
    Param* p = FindParam(name, Type::Trigger, true);
    if (!p) return;
    p->b = true;
    ++paramChanges_;
    Record("trigger", p->name, 1.0f);  // every pull counts, set already or not
}

void Animator::ResetTrigger(std::string_view name) {
    Param* p = FindParam(name, Type::Trigger, true);
    if (!p || !p->b) return;
    p->b = false;
    ++paramChanges_;
    Record("resetTrigger", p->name, 0.0f);
}

// Unlike the setters, the getters do not warn: a missing parameter or one of another kind reads as
// false or zero.
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && IsBoolLike(p->type) && p->b;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == Type::Int ? p->i : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == Type::Float ? p->f : 0.0f;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    for (const Param& p : params_) out.push_back(AnimatorControllerParameter{p.name, p.type, p.f, p.i, p.b});
    return out;
}

// ---------------------------------------------------------------- states

AnimatorStateInfo Animator::InfoOf(int state) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return info;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    info.name = s.name;
    info.length = s.clip.PlayLength();
    info.speed = s.speed * speed;
    info.loop = s.clip.isLooping;
    info.normalizedTime = NormalizedTime(state);
    return info;
}

// Not wrapped for looping clips: 2.5 seconds into a play length of 1 gives 2.5. The caller must
// make sure that a controller is bound and the index is valid.
float Animator::NormalizedTime(int state) const {
    const float length = controller_->states[static_cast<size_t>(state)].clip.PlayLength();
    return static_cast<float>(time_ / length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return entered_ ? InfoOf(state_) : AnimatorStateInfo{};
}

// Callers raise updating_ first, so the controller and the behaviour list stay in place even if a
// behaviour asks for another controller. If a behaviour moves on to another state, the remaining
// calls for this one are dropped.
void Animator::Enter(int state, float time) {
    checkedState_ = -1;  // a state entered anew (itself again, too) has its transitions looked at again
    state_ = state;
    time_ = time;
    entered_ = true;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    Record("enter", s.name, time);
    const AnimatorStateInfo info = InfoOf(state);
    auto& list = behaviours_[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size() && Live() && state_ == state; ++i) list[i]->OnStateEnter(*this, info, 0);
    // Events at the very start of the clip are due as it begins.
    if (time == 0.0f && Live() && state_ == state)
        for (const AnimationEvent& e : s.clip.events) {
            // Events are expected in order of time, so the first one past zero ends the search.
            // FireEvents leaves out events at its starting time, which is why these must go out
            // here.
            if (e.time > 0.0f || !Live() || state_ != state) break;
            Dispatch(e);
        }
}

void Animator::Leave() {
    if (!entered_ || state_ < 0) return;
    // Kept in a local because a behaviour may call Play: the list and info must stay those of the
    // state being left.
    const int state = state_;
    Record("exit", controller_->states[static_cast<size_t>(state)].name, static_cast<float>(time_));
    const AnimatorStateInfo info = InfoOf(state);
    auto& list = behaviours_[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size() && Live(); ++i) list[i]->OnStateExit(*this, info, 0);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning("Animator \"" + name() + "\" has no controller to play \"" + std::string(stateName) + "\"");
        return;
    }
    int index = -1;
    for (size_t i = 0; i < controller_->states.size(); ++i)
        if (controller_->states[i].name == stateName) index = static_cast<int>(i);
    if (index < 0) {
        Debug::LogWarning("Animator \"" + name() + "\" has no state \"" + std::string(stateName) + "\"");
        return;
    }
    Record("play", stateName, normalizedTime);
    ++updating_;
    Leave();
    // A normalized time of 0.5 on a play length of 2 starts at 1 second, and the events up to that
    // point are skipped. A negative time starts at 0.
    if (Live())
        Enter(index,
              std::max(0.0f, normalizedTime) * controller_->states[static_cast<size_t>(index)].clip.PlayLength());
    --updating_;
    if (hasPending_ && updating_ == 0) {
        hasPending_ = false;
        Bind(std::move(pending_));
    }
}

// Every condition must hold. An empty list holds at once, which arms a transition that waits for
// its exit time alone.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, const Route& route) const {
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        const int param = routeConditions_[route.firstCondition + i];
        if (param < 0) return false;
        const Param* p = &params_[static_cast<size_t>(param)];
        const float value = p->type == Type::Float ? p->f : static_cast<float>(p->i);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!(IsBoolLike(p->type) && p->b)) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (!(IsBoolLike(p->type) && !p->b)) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(value > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(value < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (!(value == c.threshold)) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (!(value != c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransitions() {
    const auto& transitions = controller_->transitions;
    // Conditions read only parameters: while neither they nor the state changed, those that held still hold and
    // the rest still fail, so only the exit times of those that held are left to look at.
    if (state_ != checkedState_ || paramChanges_ != checkedChanges_) {
        checkedState_ = state_;
        checkedChanges_ = paramChanges_;
        armed_.clear();
        const size_t state = static_cast<size_t>(state_);
        for (size_t at = candidateStarts_[state]; at < candidateStarts_[state + 1]; ++at)
            if (const int r = candidates_[at];
                ConditionsHold(transitions[static_cast<size_t>(r)], routes_[static_cast<size_t>(r)]))
                armed_.push_back(r);
    }
    if (armed_.empty()) return false;
    const float normalized = NormalizedTime(state_);
    for (const int r : armed_) {
        const AnimatorStateTransition& t = transitions[static_cast<size_t>(r)];
        if (t.hasExitTime && normalized + kTolerance < t.exitTime) continue;
        const int target = routes_[static_cast<size_t>(r)].target;
        for (const AnimatorCondition& c : t.conditions)
            for (Param& p : params_)
                if (p.name == c.parameter && p.type == Type::Trigger) p.b = false;
        ++paramChanges_;
        Leave();
        if (Live()) Enter(target, 0.0f);
        return true;
    }
    return false;
}

// Fires the events after from and up to to, both bounds shifted by the tolerance. In a clip that
// does not loop, an event at 1.0 fires in an update ending at 0.999999, and the next update,
// starting there, does not fire it again. Time that stands still or runs backwards fires nothing.
void Animator::FireEvents(double from, double to) {
    const int state = state_;
    const AnimationClip& clip = controller_->states[static_cast<size_t>(state)].clip;
    if (clip.events.empty() || to <= from) return;
    const double length = clip.PlayLength();
    if (!clip.isLooping) {
        for (const AnimationEvent& e : clip.events) {
            if (!Live() || state_ != state) return;
            if (e.time > from + kTolerance && e.time <= to + kTolerance) Dispatch(e);
        }
        return;
    }
    const int firstLoop = static_cast<int>(std::floor(from / length));
    // Events beyond the cap are dropped, not put off, because time_ has already moved the whole
    // way.
    const int lastLoop = std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerUpdate);
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const AnimationEvent& e : clip.events) {
            if (!Live() || state_ != state) return;
            // With a length of 2, going from 1.9 to 2.3 looks at loops 0 and 1: an event at 0.1
            // falls at 0.1 and 2.1, and only the second fires.
            const double at = loop * length + e.time;
            if (at > from + kTolerance && at <= to + kTolerance) Dispatch(e);
        }
}

void Animator::Dispatch(const AnimationEvent& event) {
    AnimationEvent e = event;
    e.clipName = controller_->states[static_cast<size_t>(state_)].clip.name;
    Record("event", e.functionName, e.time);
    bool received = false;
    // Handles are collected first because a handler may add or destroy components. One added
    // meanwhile does not get this event.
    std::vector<Handle<Component>> targets;
    for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
    for (const auto& h : targets) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) received |= receiver->ReceiveAnimationEvent(e);
        if (!Live()) return;
    }
    // Bind leaves unreceived_ alone, so a new controller does not repeat the warning for the same
    // function name.
    if (!received && unreceived_.insert(e.functionName).second)
        Debug::LogWarning("Animation event \"" + e.functionName + "\" of clip \"" + e.clipName + "\" on \"" + name() +
                          "\" has no receiver");
}

// The first step after a bind only enters the default state at time 0 and does not use deltaTime.
// Transitions are tried in that step too, so the default state may be left at once.
void Animator::Update(float deltaTime) {
    if (!controller_ || controller_->states.empty() || !Live()) return;
    ++updating_;
    if (!entered_) {
        Enter(controller_->DefaultStateIndex(), 0.0f);
    } else {
        const int state = state_;
        const double before = time_;
        // A negative delta counts as zero. The two speeds multiply: 0.02 seconds at speed 2 in a
        // state of speed 0.5 moves time on by 0.02.
        time_ += static_cast<double>(std::max(0.0f, deltaTime)) * speed *
                 controller_->states[static_cast<size_t>(state)].speed;
        FireEvents(before, time_);
        auto& list = behaviours_[static_cast<size_t>(state)];
        // An event handler may have changed the state. The old state's behaviours then get no
        // update, and those of the new one wait for the next step.
        if (!list.empty() && Live() && state_ == state) {
            const AnimatorStateInfo info = InfoOf(state);
            for (size_t i = 0; i < list.size() && Live() && state_ == state; ++i)
                list[i]->OnStateUpdate(*this, info, 0);
        }
    }
    if (Live() && entered_) TryTransitions();
    --updating_;
    if (hasPending_ && updating_ == 0) {
        hasPending_ = false;
        Bind(std::move(pending_));
    }
}

}  // namespace eng
