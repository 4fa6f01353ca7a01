#pragma once

#include "eng/core/Event.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Color.h"
#include "eng/math/Vector3.h"

namespace game {

/// When a tweener starts on its own.
enum class TweenPlayTypes { None = 0, PlayOnEnable = 1, PlayOnStart = 2 };

/// What a tweener does past its last step.
enum class TweenLoopTypes { None = 0, Looping = 1, PingPong = 2 };

/// The kind of component a colour tweener colours. Both kinds of text label count as Text, so TextMesh is never
/// found.
enum class VisualComponentTypes { None = 0, Image = 1, Text = 2, TextMesh = 3, Sprite = 4, Mesh = 5, CanvasGroup = 6 };

/// One timed step of a tweener: its length and the curve from normalised time to progress.
struct TweenData {
    float duration = 1.0f;
    eng::AnimationCurve curve = eng::AnimationCurve::Linear();
    /// Raised when the step ends.
    eng::Event<TweenData> onTweenEndAction;

    eng::EventSink<>& OnTweenEndAction() { return onTweenEndAction; }
    /// Raises `onTweenEndAction`: the tweener ran the step to its end.
    void NotifyEnded() const { onTweenEndAction.Invoke(); }
    /// The curve at `t` / `duration`; a step without length is at its end.
    float GetProgress(float t) const { return curve.Evaluate(duration > 0.0f ? t / duration : 1.0f); }
};

struct TransformTweenData : TweenData {
    eng::Vector3 origin{};
    eng::Vector3 target{};
};

struct ColorTweenData : TweenData {
    ColorTweenData() = default;
    ColorTweenData(eng::Color originColor, eng::Color targetColor) : origin(originColor), target(targetColor) {}
    eng::Color origin = eng::Color::White();
    eng::Color target = eng::Color::White();
};

struct FloatTweenData : TweenData {
    FloatTweenData() = default;
    FloatTweenData(float originValue, float targetValue) : origin(originValue), target(targetValue) {}
    float origin = 0.0f;
    float target = 0.0f;
};

struct LightTweenData : TweenData {
    LightTweenData() = default;
    LightTweenData(float fromIntensity, float toIntensity, eng::Color fromColor, eng::Color toColor)
        : originIntensity(fromIntensity), targetIntensity(toIntensity), originColor(fromColor), targetColor(toColor) {}
    float originIntensity = 0.0f;
    float targetIntensity = 0.0f;
    eng::Color originColor = eng::Color::White();
    eng::Color targetColor = eng::Color::White();
};

}  // namespace game
