/*
 * Creates tweens, finds them again by target, and does their reading and writing of values. A
 * factory takes a state from the current world's tween manager, fills in what to change and the
 * end value, ties it to its object if it has one, and adds it to the manager's list. The manager
 * later calls Capture once to read the start and Apply to write each eased value. The state holds
 * plain pointers to transforms and bodies, so the tie to the object's life is what keeps the
 * manager from using them after the object is gone.
 */
#include "eng/tween/Tweens.h"

#include <memory>

#include "TweenState.h"
#include "eng/World.h"
#include "eng/physics/Rigidbody.h"
#include "eng/tween/TweenManager.h"

namespace eng {

namespace {

using detail::TweenProperty;
using detail::TweenState;
using detail::TweenValue;

TweenManager& Manager() { return World::Current().Tweens(); }

std::shared_ptr<TweenState> NewState(float duration) {
    // The state is new or was reset when it was recycled, so the factories set only the fields
    // that differ from the defaults.
    auto s = Manager().NewState();
    // Negative and NaN durations become 0; such a tween writes its end value in the first step
    // after any delay.
    s->duration = duration > 0.0f ? duration : 0.0f;
    // Copied now, so a later change of the default leaves this tween alone.
    s->ease = Manager().defaultEase;
    return s;
}

// Needed for any state that holds a transform or body: an untied state always counts as alive, and
// Capture and Apply use those pointers without a check. `target` is what a kill by component
// compares, `object` what a kill by game object compares. `object` must not be null.
void Tie(TweenState& s, const void* target, const GameObject* object) {
    s.target = target;
    s.targetObject = object;
    s.life = object->Life();
    s.tied = true;
}

// Returns an empty handle, so setters chained onto the failed call find no state and do nothing.
Tween Missing(const char* kind) {
    Debug::LogError(std::string("Tween target is missing (") + kind + ")");
    return Tween();
}

// The mixes do not clamp `p`, which lets overshooting eases pass the end: from 0 to 10 with p =
// 1.1 gives 11.
float Mix(float a, float b, float p) { return a + (b - a) * p; }
Vector3 Mix(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
Color Mix(Color a, Color b, float p) { return a + (b - a) * p; }

// From the start value to `end`; incremental loops shift both ends by the change.
template <class T>
T Between(const TweenState& s, T from, T to, float p, int loop) {
    if (s.loopType == LoopType::Incremental && loop > 0) {
        // Taken before either end moves. From 2 to 5 in loop 2 the change is 3, the ends become 8
        // and 11, and p = 0.5 gives 9.5, so each loop begins where the one before it ended.
        const T change = to - from;
        from = from + change * static_cast<float>(loop);
        to = to + change * static_cast<float>(loop);
    }
    return Mix(from, to, p);
}

// The manager gives the state its id here and skips it for the rest of this frame, which leaves
// the caller time to chain settings before the first step.
Tween Add(const std::shared_ptr<TweenState>& s) { return Manager().Add(s); }

std::shared_ptr<TweenState> VectorState(TweenProperty property, Transform* transform, Rigidbody* body, Vector3 end,
                                        float duration) {
    auto s = NewState(duration);
    s->value = TweenValue::Vector;
    s->property = property;
    s->transform = transform;
    s->body = body;
    s->endVector = end;
    return s;
}

// Takes the end in both forms because the mode decides which is read: Fast uses the quaternion,
// the other modes use the Euler angles.
std::shared_ptr<TweenState> RotationState(TweenProperty property, Transform* transform, Rigidbody* body,
                                          Vector3 endEuler, Quaternion endRotation, RotateMode mode, float duration) {
    auto s = NewState(duration);
    s->value = TweenValue::Rotation;
    s->property = property;
    s->transform = transform;
    s->body = body;
    s->endEuler = endEuler;
    s->endRotation = endRotation;
    s->rotateMode = mode;
    return s;
}

std::shared_ptr<TweenState> PathState(Transform* transform, Rigidbody* body, TweenPath path, float duration) {
    auto s = NewState(duration);
    s->value = TweenValue::Path;
    // Exactly one of `transform` and `body` is expected to be set; Apply chooses its writer by the
    // same test.
    s->property = transform ? TweenProperty::Position : TweenProperty::BodyPosition;
    s->transform = transform;
    s->body = body;
    s->path = std::move(path);
    return s;
}

// With `wholeObject` a game object also matches tweens of its transform and components, through
// the object stored by Tie.
bool Matches(const TweenState& s, const void* target, bool wholeObject) {
    return s.target == target || (wholeObject && s.targetObject == target);
}

}  // namespace

namespace detail {

// Called when the delay runs out, or by Finish when a tween is completed before it started.
// Reading this late means the tween begins from where its target is then, not from where it was
// when the tween was made.
void TweenState::Capture() {
    switch (value) {
        case TweenValue::Float:
            if (getFloat) startFloat = getFloat();
            break;
        case TweenValue::Vector:
            switch (property) {
                case TweenProperty::Position:
                    startVector = transform->position();
                    break;
                case TweenProperty::LocalPosition:
                    startVector = transform->localPosition();
                    break;
                case TweenProperty::LocalScale:
                    startVector = transform->localScale();
                    break;
                case TweenProperty::BodyPosition:
                    startVector = body->position();
                    break;
                default:
                    // Without a getter the start stays as the state already has it.
                    if (getVector) startVector = getVector();
                    break;
            }
            break;
        case TweenValue::Colour:
            if (getColour) startColour = getColour();
            break;
        case TweenValue::Rotation:
            switch (property) {
                case TweenProperty::Rotation:
                    startRotation = transform->rotation();
                    break;
                case TweenProperty::LocalRotation:
                    startRotation = transform->localRotation();
                    break;
                case TweenProperty::BodyRotation:
                    startRotation = body->rotation();
                    break;
                default:
                    break;
            }
            break;
        case TweenValue::None:
        // A path brings its own start, so the target is put on the path's first point wherever it
        // stood before.
        case TweenValue::Path:
            break;
    }
}

// The manager passes the number of completed loops as `loop`; the reversal of yoyo loops is
// already worked into `p`.
void TweenState::Apply(float p, int loop) {
    switch (value) {
        case TweenValue::Float:
            if (setFloat) setFloat(Between(*this, startFloat, endFloat, p, loop));
            break;
        case TweenValue::Vector: {
            const Vector3 v = Between(*this, startVector, endVector, p, loop);
            switch (property) {
                case TweenProperty::Position:
                    transform->SetPosition(v);
                    break;
                case TweenProperty::LocalPosition:
                    transform->SetLocalPosition(v);
                    break;
                case TweenProperty::LocalScale:
                    transform->SetLocalScale(v);
                    break;
                case TweenProperty::BodyPosition:
                    body->MovePosition(v);
                    break;
                default:
                    if (setVector) setVector(v);
                    break;
            }
            break;
        }
        case TweenValue::Colour:
            if (setColour) setColour(Between(*this, startColour, endColour, p, loop));
            break;
        case TweenValue::Rotation: {
            const bool incremental = loopType == LoopType::Incremental;
            Quaternion q;
            switch (rotateMode) {
                case RotateMode::Fast:
                    // Blends orientations, which hold no whole turns: an end of 370 degrees about
                    // one axis is reached as 10.
                    q = Quaternion::SlerpUnclamped(startRotation, endRotation, p).Normalized();
                    break;
                case RotateMode::FastBeyond360: {
                    // Blends the angles themselves, so whole turns are kept. From 10 to 370
                    // degrees on one axis the change is 360 and p = 0.5 gives 190; in incremental
                    // loop 1 the same p gives 10 + 360 * 1.5 = 550.
                    const Vector3 from = startRotation.EulerAngles();
                    const Vector3 change = endEuler - from;
                    const float k = incremental ? static_cast<float>(loop) : 0.0f;
                    q = Quaternion::Euler(from + change * (k + p));
                    break;
                }
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd: {
                    // Here `endEuler` is an amount to turn by, not a target. For 90 degrees,
                    // incremental loop 2 at p = 0.5 turns by 90 * 2.5 = 225.
                    const float k = incremental ? static_cast<float>(loop) : 0.0f;
                    const Quaternion turn = Quaternion::Euler(endEuler * (k + p));
                    // The order of the product picks the axes: the turn on the left acts about the
                    // outer axes, on the right about the object's own.
                    q = (rotateMode == RotateMode::WorldAxisAdd ? turn * startRotation : startRotation * turn)
                            .Normalized();
                    break;
                }
            }
            if (property == TweenProperty::Rotation)
                transform->SetRotation(q);
            else if (property == TweenProperty::LocalRotation)
                transform->SetLocalRotation(q);
            else if (property == TweenProperty::BodyRotation)
                body->MoveRotation(q);
            break;
        }
        case TweenValue::Path: {
            // front() and back() below need at least one point.
            if (path.points().empty()) return;
            // Incremental loops carry on from the path's end: a path from x = 0 to x = 4 is
            // shifted by 8 in loop 2.
            Vector3 offset{};
            if (loopType == LoopType::Incremental)
                offset = (path.points().back() - path.points().front()) * static_cast<float>(loop);
            const Vector3 at = path.PointAtFraction(p) + offset;
            if (transform)
                transform->SetPosition(at);
            else
                body->MovePosition(at);
            break;
        }
        case TweenValue::None:
            break;
    }
}

}  // namespace detail

// Nothing ties this tween to an object, so whatever the callables capture must live until it ends,
// unless the caller sets a target on the returned handle. The same holds for the other overloads
// and for Value.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    auto s = NewState(duration);
    s->value = TweenValue::Float;
    s->getFloat = std::move(getter);
    s->setFloat = std::move(setter);
    s->endFloat = endValue;
    return Add(s);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    auto s = NewState(duration);
    s->value = TweenValue::Vector;
    s->getVector = std::move(getter);
    s->setVector = std::move(setter);
    s->endVector = endValue;
    return Add(s);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    auto s = NewState(duration);
    s->value = TweenValue::Colour;
    s->getColour = std::move(getter);
    s->setColour = std::move(setter);
    s->endColour = endValue;
    return Add(s);
}

// With linear ease, from 0 to 10 over 2 seconds, `onValue` receives 2.5 after half a second.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto s = NewState(duration);
    s->value = TweenValue::Float;
    s->startFloat = from;  // no getter: the start stays this
    s->setFloat = std::move(onValue);
    s->endFloat = to;
    return Add(s);
}

Tween Tweens::Move(Transform* target, Vector3 endValue, float duration) {
    // Checked before Tie, which needs the target's game object. The other target factories do the
    // same.
    if (!target) return Missing("Move");
    auto s = VectorState(TweenProperty::Position, target, nullptr, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::LocalMove(Transform* target, Vector3 endValue, float duration) {
    if (!target) return Missing("LocalMove");
    auto s = VectorState(TweenProperty::LocalPosition, target, nullptr, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::Move(Rigidbody* target, Vector3 endValue, float duration) {
    if (!target) return Missing("Move");
    auto s = VectorState(TweenProperty::BodyPosition, nullptr, target, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::Rotate(Transform* target, Vector3 endValue, float duration, RotateMode mode) {
    if (!target) return Missing("Rotate");
    auto s =
        RotationState(TweenProperty::Rotation, target, nullptr, endValue, Quaternion::Euler(endValue), mode, duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::RotateQuaternion(Transform* target, Quaternion endValue, float duration) {
    if (!target) return Missing("RotateQuaternion");
    // The mode is fixed to Fast, so Apply reads only the quaternion.
    auto s = RotationState(TweenProperty::Rotation, target, nullptr, endValue.EulerAngles(), endValue, RotateMode::Fast,
                           duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::LocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode) {
    if (!target) return Missing("LocalRotate");
    auto s = RotationState(TweenProperty::LocalRotation, target, nullptr, endValue, Quaternion::Euler(endValue), mode,
                           duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::RotateQuaternion(Rigidbody* target, Quaternion endValue, float duration) {
    if (!target) return Missing("RotateQuaternion");
    auto s = RotationState(TweenProperty::BodyRotation, nullptr, target, endValue.EulerAngles(), endValue,
                           RotateMode::Fast, duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::Scale(Transform* target, Vector3 endValue, float duration) {
    if (!target) return Missing("Scale");
    auto s = VectorState(TweenProperty::LocalScale, target, nullptr, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

// The path is moved into the state, so the tween keeps its own copy and the caller's may go away.
Tween Tweens::Path(Transform* target, TweenPath path, float duration) {
    if (!target) return Missing("Path");
    auto s = PathState(target, nullptr, std::move(path), duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

Tween Tweens::Path(Rigidbody* target, TweenPath path, float duration) {
    if (!target) return Missing("Path");
    auto s = PathState(nullptr, target, std::move(path), duration);
    Tie(*s, target, target->gameObject());
    return Add(s);
}

// The wait is the tween's duration rather than its delay, and with no value to write only the
// completion matters. Killing it with `complete` runs the callback at once, and killing it without
// drops the callback. Calling OnComplete on the returned handle replaces `callback`.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto s = NewState(delay);
    s->ease = Ease::Linear;
    s->unscaled = ignoreTimeScale;
    s->onComplete = std::move(callback);
    return Add(s);
}

int Tweens::Kill(const GameObject* target, bool complete) {
    // Tweens without a target store null, so a null argument would otherwise match all of them.
    // The other overloads guard against the same.
    if (!target) return 0;
    return Manager().KillWhere([target](const TweenState& s) { return Matches(s, target, true); }, complete);
}

// Compares the transform alone: a tween of a rigidbody on the same object keeps running.
int Tweens::Kill(const Transform* target, bool complete) {
    if (!target) return 0;
    return Manager().KillWhere([target](const TweenState& s) { return Matches(s, target, false); }, complete);
}

int Tweens::Kill(const Component* target, bool complete) {
    if (!target) return 0;
    return Manager().KillWhere([target](const TweenState& s) { return Matches(s, target, false); }, complete);
}

// The manager gathers the matches before it finishes them, so tweens started by completion
// callbacks survive and are not counted.
int Tweens::KillAll(bool complete) {
    return Manager().KillWhere([](const TweenState&) { return true; }, complete);
}

bool Tweens::IsTweening(const GameObject* target) {
    // A tween still waiting out its delay counts as well, since only ended ones are passed over.
    return target && Manager().Any([target](const TweenState& s) { return Matches(s, target, true); });
}

bool Tweens::IsTweening(const Transform* target) {
    return target && Manager().Any([target](const TweenState& s) { return Matches(s, target, false); });
}

bool Tweens::IsTweening(const Component* target) {
    return target && Manager().Any([target](const TweenState& s) { return Matches(s, target, false); });
}

int Tweens::ActiveCount() { return Manager().ActiveCount(); }

Ease Tweens::DefaultEase() { return Manager().defaultEase; }

// Affects tweens made from now on in the current world, as the default is kept in that world's
// manager.
void Tweens::SetDefaultEase(Ease ease) { Manager().defaultEase = ease; }

}  // namespace eng
