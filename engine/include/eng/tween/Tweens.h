#pragma once

#include <functional>

#include "eng/math/Color.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/tween/Easing.h"
#include "eng/tween/Tween.h"
#include "eng/tween/TweenPath.h"

namespace eng {

class Component;
class GameObject;
class Rigidbody;
class Transform;

/// The tweening service of the current world. A tween runs `duration` seconds of scaled time (see
/// `Tween::SetUpdate`) after its delay, writing an eased value every frame at the world's tween phase,
/// first in the frame after the one it was created in. The start value is read when the tween starts (after
/// its delay); the end value is written exactly when a loop ends. Tweens of a transform or body are tied to
/// its object: when the object is destroyed the tween ends silently, without completion. A missing target
/// logs an error and gives an inactive tween. Every tween gets the default ease unless it sets one.
struct Tweens {
    /// A float from `getter()` at the start to `endValue`, written through `setter`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    /// A vector, component by component.
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    /// A colour, channel by channel (alpha included).
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    /// A float from `from` to `to`, handed to `onValue` at every update.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    /// World position.
    static Tween Move(Transform* target, Vector3 endValue, float duration);
    /// Position in the parent's space.
    static Tween LocalMove(Transform* target, Vector3 endValue, float duration);
    /// A body's position through `Rigidbody::MovePosition`.
    static Tween Move(Rigidbody* target, Vector3 endValue, float duration);
    /// World rotation to Euler angles `endValue` (or by them, with an add mode).
    static Tween Rotate(Transform* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
    /// World rotation to `endValue`, the shortest way.
    static Tween RotateQuaternion(Transform* target, Quaternion endValue, float duration);
    /// Rotation in the parent's space.
    static Tween LocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
    /// A body's rotation through `Rigidbody::MoveRotation`, the shortest way.
    static Tween RotateQuaternion(Rigidbody* target, Quaternion endValue, float duration);
    /// Local scale.
    static Tween Scale(Transform* target, Vector3 endValue, float duration);
    /// Local scale to the same value on every axis.
    static Tween Scale(Transform* target, float endValue, float duration) {
        return Scale(target, Vector3::One() * endValue, duration);
    }
    /// Along `path` (world space) from its first point to its last, by arc length.
    static Tween Path(Transform* target, TweenPath path, float duration);
    /// Along `path` through `Rigidbody::MovePosition`.
    static Tween Path(Rigidbody* target, TweenPath path, float duration);
    /// Calls `callback` after `delay` seconds (unscaled time with `ignoreTimeScale`).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    /// Ends the tweens of an object: those of the object itself, of its transform and of its components.
    /// With `complete`, each first jumps to its end and completes. Returns how many ended.
    static int Kill(const GameObject* target, bool complete = false);
    /// Ends the tweens whose target is this transform.
    static int Kill(const Transform* target, bool complete = false);
    /// Ends the tweens whose target is this component (or this body).
    static int Kill(const Component* target, bool complete = false);
    /// Ends every tween and delayed call of the world.
    static int KillAll(bool complete = false);
    /// Whether `Kill` with the same target would end a tween.
    static bool IsTweening(const GameObject* target);
    /// As above, for a transform's own tweens.
    static bool IsTweening(const Transform* target);
    /// As above, for a component's tweens.
    static bool IsTweening(const Component* target);
    /// Tweens and delayed calls still running.
    static int ActiveCount();

    /// The ease of tweens that set none: OutQuad unless changed.
    static Ease DefaultEase();
    /// Changes the ease of tweens created from now on.
    static void SetDefaultEase(Ease ease);
};

}  // namespace eng
