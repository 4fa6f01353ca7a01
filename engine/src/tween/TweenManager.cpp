#include "eng/tween/TweenManager.h"

#include <algorithm>

#include "TweenState.h"
#include "eng/World.h"

namespace eng {

namespace {
// Frame times are floats: sums of them may fall a hair short of a duration they reach exactly.
constexpr double kTolerance = 1e-6;
// A loop of no length ends once per frame; this bounds the loops one large frame may run through.
constexpr int kMaxLoopsPerFrame = 10000;
// Room for the tweens a scene typically runs at once, made up front so starting one allocates nothing.
constexpr size_t kTweensReserved = 64;
constexpr size_t kStatesMade = 32;
}  // namespace

TweenManager::TweenManager() {
    tweens_.reserve(kTweensReserved);
    spare_.reserve(kTweensReserved);
    for (size_t i = 0; i < kStatesMade; ++i) spare_.push_back(std::make_shared<detail::TweenState>());
}

std::shared_ptr<detail::TweenState> TweenManager::NewState() {
    if (spare_.empty()) return std::make_shared<detail::TweenState>();
    std::shared_ptr<detail::TweenState> state = std::move(spare_.back());
    spare_.pop_back();
    return state;
}

void TweenManager::Recycle(std::shared_ptr<detail::TweenState> state) {
    // Only a state no one else holds: a handle that locked it keeps reading it until it lets go. Reset now, so
    // what its callbacks captured goes with the tween.
    if (state.use_count() != 1) return;
    *state = detail::TweenState{};
    spare_.push_back(std::move(state));
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state) {
    state->id = ++nextId_;
    state->createdFrame = World::Current().Time().frameCount;
    tweens_.push_back(state);
    return Tween(state, state->id);
}

void TweenManager::Update() {
    const TimeState& time = World::Current().Time();
    // Tweens made by callbacks during the pass are left for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The list holds the state until after the pass (callbacks only mark tweens done or add new ones), so a
        // plain reference outlives a callback that grows the list.
        detail::TweenState& state = *tweens_[i];
        if (state.done || state.createdFrame == time.frameCount) continue;
        if (!state.TargetAlive()) {
            state.done = true;  // its object is gone: no value is written and no callback runs
            continue;
        }
        Advance(state, state.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Ended tweens leave; their states wait in `spare_` for later tweens. Those before the first ended one stay
    // where they are.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->done)
            Recycle(std::move(tweens_[i]));
        else if (kept++ != i)
            tweens_[kept - 1] = std::move(tweens_[i]);
    }
    tweens_.resize(kept);
}

void TweenManager::Write(detail::TweenState& state, double localProgress) {
    const bool backwards = state.loopType == LoopType::Yoyo && state.completedLoops % 2 == 1;
    const float t = static_cast<float>(backwards ? 1.0 - localProgress : localProgress);
    const float p = state.curve ? state.curve(t) : Easing::Evaluate(state.ease, t);
    state.Apply(p, state.completedLoops);
    if (state.onUpdate && !state.done) state.onUpdate();
}

void TweenManager::Advance(detail::TweenState& state, double dt) {
    double remaining = dt;
    if (!state.started) {
        if (state.delayElapsed < state.delay) {
            state.delayElapsed += remaining;
            if (state.delayElapsed + kTolerance < state.delay) return;
            remaining = std::max(0.0, state.delayElapsed - state.delay);
            state.delayElapsed = state.delay;
        }
        state.started = true;
        state.Capture();
    }
    state.position += remaining;
    for (int guard = 0; !state.done; ++guard) {
        const double duration = state.duration;
        if (duration > 0 && state.position + kTolerance < duration) {
            Write(state, state.position / duration);
            return;
        }
        state.position = duration > 0 ? std::max(0.0, state.position - duration) : 0.0;
        Write(state, 1.0);
        if (state.done) return;
        ++state.completedLoops;
        if (state.onStepComplete) state.onStepComplete();
        if (state.done) return;
        if (state.loops >= 0 && state.completedLoops >= std::max(1, state.loops)) {
            state.done = true;
            if (state.onComplete) state.onComplete();
            return;
        }
        // With no time left over, the loop's end value stands for this frame; the next loop starts next frame.
        if (duration <= 0 || guard >= kMaxLoopsPerFrame || state.position <= kTolerance) {
            if (duration <= 0 || guard >= kMaxLoopsPerFrame) state.position = 0;
            return;
        }
    }
}

void TweenManager::Finish(detail::TweenState& state, bool complete) {
    if (state.done) return;
    if (!complete || !state.TargetAlive()) {
        state.done = true;
        return;
    }
    if (!state.started) {
        state.started = true;
        state.Capture();
    }
    if (state.loops >= 0) state.completedLoops = std::max(1, state.loops) - 1;
    Write(state, 1.0);
    if (state.done) return;
    ++state.completedLoops;
    state.done = true;
    if (state.onComplete) state.onComplete();
}

int TweenManager::KillWhere(const std::function<bool(const detail::TweenState&)>& matches, bool complete) {
    // Collected first: completions may start or kill tweens themselves.
    auto hit = hitScratch_.Borrow();
    for (const auto& s : tweens_)
        if (!s->done && matches(*s)) hit->push_back(s);
    for (const auto& s : *hit) Finish(*s, complete);
    return static_cast<int>(hit->size());
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done; }));
}

bool TweenManager::Any(const std::function<bool(const detail::TweenState&)>& matches) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& s) { return !s->done && matches(*s); });
}

// ---------------------------------------------------------------- handle

std::shared_ptr<detail::TweenState> Tween::Held() const {
    auto s = state_.lock();
    return s && s->id == id_ ? s : nullptr;
}

std::shared_ptr<detail::TweenState> Tween::Live() const {
    auto s = Held();
    return s && !s->done ? s : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) {
        s->ease = ease;
        s->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto s = Live()) s->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Live()) {
        s->loops = loops < 0 ? -1 : loops;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = Live(); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto s = Live()) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const GameObject* target) {
    if (auto s = Live(); s && target) {
        s->target = target;
        s->targetObject = target;
        s->life = target->Life();
        s->tied = true;
    }
    return *this;
}

Tween& Tween::SetTarget(const Component* target) {
    if (auto s = Live(); s && target) {
        s->target = target;
        s->targetObject = target->gameObject();
        s->life = target->Life();
        s->tied = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Live()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto s = Live()) World::Current().Tweens().Finish(*s, complete);
}

float Tween::Duration() const {
    auto s = Held();
    return s ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
    auto s = Held();
    return s ? static_cast<float>(s->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    auto s = Held();
    return s ? s->completedLoops : 0;
}

}  // namespace eng
