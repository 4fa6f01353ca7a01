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
}  // namespace

Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state) {
    state->id = ++nextId_;
    state->createdFrame = World::Current().Time().frameCount;
    tweens_.push_back(state);
    return Tween(state);
}

void TweenManager::Update() {
    const TimeState& time = World::Current().Time();
    // Tweens made by callbacks during the pass are left for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenState> state = tweens_[i];
        if (state->done || state->createdFrame == time.frameCount) continue;
        if (!state->TargetAlive()) {
            state->done = true;  // its object is gone: no value is written and no callback runs
            continue;
        }
        Advance(*state, state->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
    for (size_t i = 0; i < afterTweens_.size(); ++i) afterTweens_[i]();
}

void TweenManager::Write(detail::TweenState& state, double localProgress) {
    const bool backwards = state.loopType == LoopType::Yoyo && state.completedLoops % 2 == 1;
    const float t = static_cast<float>(backwards ? 1.0 - localProgress : localProgress);
    const float p = state.curve ? state.curve(t) : Easing::Evaluate(state.ease, t);
    if (state.apply) state.apply(p, state.completedLoops);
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
        if (state.capture) state.capture();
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
        if (state.capture) state.capture();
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
    std::vector<std::shared_ptr<detail::TweenState>> hit;
    for (const auto& s : tweens_)
        if (!s->done && matches(*s)) hit.push_back(s);
    for (const auto& s : hit) Finish(*s, complete);
    return static_cast<int>(hit.size());
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done; }));
}

bool TweenManager::Any(const std::function<bool(const detail::TweenState&)>& matches) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& s) { return !s->done && matches(*s); });
}

// ---------------------------------------------------------------- handle

std::shared_ptr<detail::TweenState> Tween::Live() const {
    auto s = state_.lock();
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
    auto s = state_.lock();
    return s ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
    auto s = state_.lock();
    return s ? static_cast<float>(s->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    auto s = state_.lock();
    return s ? s->completedLoops : 0;
}

}  // namespace eng
