#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/math/Vector3.h"
#include "eng/tween/Easing.h"
#include "meta/runtime/Step.h"

namespace meta {

namespace detail {
/// Logged once per step that was built without one of its three functions (it then ends at once).
void LogMissingTweenFunction();
}  // namespace detail

/// A value interpolated over time as a step of a routine.
struct Tween {
    /// How a value lies between `from` and `to` at progress t (eased, possibly outside [0, 1]).
    template <class T>
    using Interpolation = std::function<T(const T& from, const T& to, float t)>;
    /// Shapes the progress in [0, 1].
    using EasingFunction = std::function<float(float t)>;
    /// Receives each frame's value.
    template <class T>
    using Action = std::function<void(const T& value)>;

    /// A step that, while the time spent is under `duration`, hands `action` the value at the eased progress
    /// (time spent / duration) and waits a frame, counting scaled frame time (unscaled when `useTimeScale` is
    /// false); then hands it the value at the eased progress 1 and ends. A duration of 0 or less calls `action`
    /// once, with the end value. The three functions are required: a step missing one logs an error and ends at
    /// once without calling anything.
    template <class T>
    static StepPtr Interpolate(T from, T to, float duration, Interpolation<T> interpolation, EasingFunction easing,
                               Action<T> action, bool useTimeScale = true);

    /// The unclamped straight line from `from` to `to` (progress past 1 overshoots).
    static float LerpUnclamped(const float& from, const float& to, float t) {
        return eng::Mathf::LerpUnclamped(from, to, t);
    }
    static eng::Vector3 LerpUnclamped(const eng::Vector3& from, const eng::Vector3& to, float t) {
        return eng::Vector3::LerpUnclamped(from, to, t);
    }
    /// An easing function of the engine's curves.
    static EasingFunction Ease(eng::Ease ease) {
        return [ease](float t) { return eng::Easing::Evaluate(ease, t); };
    }

private:
    template <class T>
    class InterpolateStep;
};

template <class T>
class Tween::InterpolateStep final : public Step {
public:
    InterpolateStep(T from, T to, float duration, Interpolation<T> interpolation, EasingFunction easing,
                    Action<T> action, bool useTimeScale)
        : from_(std::move(from)),
          to_(std::move(to)),
          duration_(duration),
          interpolation_(std::move(interpolation)),
          easing_(std::move(easing)),
          action_(std::move(action)),
          useTimeScale_(useTimeScale) {}

    bool MoveNext() override {
        if (ended_) return false;
        if (!interpolation_ || !easing_ || !action_) {
            ended_ = true;
            detail::LogMissingTweenFunction();
            return false;
        }
        if (elapsed_ < duration_) {
            action_(interpolation_(from_, to_, easing_(elapsed_ / duration_)));
            elapsed_ += useTimeScale_ ? eng::Time::DeltaTime() : eng::Time::UnscaledDeltaTime();
            return true;
        }
        ended_ = true;
        action_(interpolation_(from_, to_, easing_(1.0f)));
        return false;
    }

private:
    T from_;
    T to_;
    float duration_;
    float elapsed_ = 0;
    Interpolation<T> interpolation_;
    EasingFunction easing_;
    Action<T> action_;
    bool useTimeScale_;
    bool ended_ = false;
};

template <class T>
StepPtr Tween::Interpolate(T from, T to, float duration, Interpolation<T> interpolation, EasingFunction easing,
                           Action<T> action, bool useTimeScale) {
    return std::make_unique<InterpolateStep<T>>(std::move(from), std::move(to), duration, std::move(interpolation),
                                                std::move(easing), std::move(action), useTimeScale);
}

}  // namespace meta
