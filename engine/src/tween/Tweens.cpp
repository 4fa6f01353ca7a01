#include "eng/tween/Tweens.h"

#include <memory>

#include "TweenState.h"
#include "eng/World.h"
#include "eng/physics/Rigidbody.h"
#include "eng/tween/TweenManager.h"

namespace eng {

namespace {

using detail::TweenState;

TweenManager& Manager() { return World::Current().Tweens(); }

std::shared_ptr<TweenState> NewState(float duration) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration > 0.0f ? duration : 0.0f;
    s->ease = Manager().defaultEase;
    return s;
}

void Tie(TweenState& s, const void* target, const GameObject* object) {
    s.target = target;
    s.targetObject = object;
    s.life = object->Life();
    s.tied = true;
}

Tween Missing(const char* kind) {
    Debug::LogError(std::string("Tween target is missing (") + kind + ")");
    return Tween();
}

float Mix(float a, float b, float p) { return a + (b - a) * p; }
Vector3 Mix(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
Color Mix(Color a, Color b, float p) { return a + (b - a) * p; }

// A value from its getter's reading at the start to `end`; incremental loops shift both ends by the change.
template <class T>
std::shared_ptr<TweenState> ValueState(std::function<T()> getter, std::function<void(T)> setter, T end,
                                       float duration) {
    auto s = NewState(duration);
    struct Ends {
        T start{};
        T end{};
    };
    auto ends = std::make_shared<Ends>();
    ends->end = end;
    s->capture = [ends, getter = std::move(getter)] {
        if (getter) ends->start = getter();
    };
    TweenState* raw = s.get();  // the state owns this writer, so it outlives every call
    s->apply = [ends, raw, setter = std::move(setter)](float p, int loop) {
        T from = ends->start, to = ends->end;
        if (raw->loopType == LoopType::Incremental && loop > 0) {
            const T change = to - from;
            from = from + change * static_cast<float>(loop);
            to = to + change * static_cast<float>(loop);
        }
        if (setter) setter(Mix(from, to, p));
    };
    return s;
}

std::shared_ptr<TweenState> RotationState(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                          Vector3 endEuler, Quaternion endRotation, RotateMode mode, float duration) {
    auto s = NewState(duration);
    auto start = std::make_shared<Quaternion>();
    s->capture = [start, getter = std::move(getter)] { *start = getter(); };
    TweenState* raw = s.get();
    s->apply = [start, raw, setter = std::move(setter), endEuler, endRotation, mode](float p, int loop) {
        const bool incremental = raw->loopType == LoopType::Incremental;
        switch (mode) {
            case RotateMode::Fast:
                setter(Quaternion::SlerpUnclamped(*start, endRotation, p).Normalized());
                break;
            case RotateMode::FastBeyond360: {
                const Vector3 from = start->EulerAngles();
                const Vector3 change = endEuler - from;
                const float k = incremental ? static_cast<float>(loop) : 0.0f;
                setter(Quaternion::Euler(from + change * (k + p)));
                break;
            }
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd: {
                const float k = incremental ? static_cast<float>(loop) : 0.0f;
                const Quaternion turn = Quaternion::Euler(endEuler * (k + p));
                setter((mode == RotateMode::WorldAxisAdd ? turn * *start : *start * turn).Normalized());
                break;
            }
        }
    };
    return s;
}

std::shared_ptr<TweenState> PathState(std::function<void(Vector3)> setter, TweenPath path, float duration) {
    auto s = NewState(duration);
    TweenState* raw = s.get();
    auto shared = std::make_shared<TweenPath>(std::move(path));
    s->apply = [shared, raw, setter = std::move(setter)](float p, int loop) {
        if (shared->points().empty()) return;
        Vector3 offset{};
        if (raw->loopType == LoopType::Incremental)
            offset = (shared->points().back() - shared->points().front()) * static_cast<float>(loop);
        setter(shared->PointAtFraction(p) + offset);
    };
    return s;
}

bool Matches(const TweenState& s, const void* target, bool wholeObject) {
    return s.target == target || (wholeObject && s.targetObject == target);
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Manager().Add(ValueState<float>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    return Manager().Add(ValueState<Vector3>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return Manager().Add(ValueState<Color>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Manager().Add(ValueState<float>([from] { return from; }, std::move(onValue), to, duration));
}

Tween Tweens::Move(Transform* target, Vector3 endValue, float duration) {
    if (!target) return Missing("Move");
    auto s = ValueState<Vector3>([target] { return target->position(); },
                                 [target](Vector3 v) { target->SetPosition(v); }, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::LocalMove(Transform* target, Vector3 endValue, float duration) {
    if (!target) return Missing("LocalMove");
    auto s = ValueState<Vector3>([target] { return target->localPosition(); },
                                 [target](Vector3 v) { target->SetLocalPosition(v); }, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::Move(Rigidbody* target, Vector3 endValue, float duration) {
    if (!target) return Missing("Move");
    auto s = ValueState<Vector3>([target] { return target->position(); },
                                 [target](Vector3 v) { target->MovePosition(v); }, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::Rotate(Transform* target, Vector3 endValue, float duration, RotateMode mode) {
    if (!target) return Missing("Rotate");
    auto s = RotationState([target] { return target->rotation(); }, [target](Quaternion q) { target->SetRotation(q); },
                           endValue, Quaternion::Euler(endValue), mode, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::RotateQuaternion(Transform* target, Quaternion endValue, float duration) {
    if (!target) return Missing("RotateQuaternion");
    auto s = RotationState([target] { return target->rotation(); }, [target](Quaternion q) { target->SetRotation(q); },
                           endValue.EulerAngles(), endValue, RotateMode::Fast, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::LocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode) {
    if (!target) return Missing("LocalRotate");
    auto s = RotationState([target] { return target->localRotation(); },
                           [target](Quaternion q) { target->SetLocalRotation(q); }, endValue,
                           Quaternion::Euler(endValue), mode, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::RotateQuaternion(Rigidbody* target, Quaternion endValue, float duration) {
    if (!target) return Missing("RotateQuaternion");
    auto s = RotationState([target] { return target->rotation(); }, [target](Quaternion q) { target->MoveRotation(q); },
                           endValue.EulerAngles(), endValue, RotateMode::Fast, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::Scale(Transform* target, Vector3 endValue, float duration) {
    if (!target) return Missing("Scale");
    auto s = ValueState<Vector3>([target] { return target->localScale(); },
                                 [target](Vector3 v) { target->SetLocalScale(v); }, endValue, duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::Path(Transform* target, TweenPath path, float duration) {
    if (!target) return Missing("Path");
    auto s = PathState([target](Vector3 p) { target->SetPosition(p); }, std::move(path), duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::Path(Rigidbody* target, TweenPath path, float duration) {
    if (!target) return Missing("Path");
    auto s = PathState([target](Vector3 p) { target->MovePosition(p); }, std::move(path), duration);
    Tie(*s, target, target->gameObject());
    return Manager().Add(s);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto s = NewState(delay);
    s->ease = Ease::Linear;
    s->unscaled = ignoreTimeScale;
    s->onComplete = std::move(callback);
    return Manager().Add(s);
}

int Tweens::Kill(const GameObject* target, bool complete) {
    if (!target) return 0;
    return Manager().KillWhere([target](const TweenState& s) { return Matches(s, target, true); }, complete);
}

int Tweens::Kill(const Transform* target, bool complete) {
    if (!target) return 0;
    return Manager().KillWhere([target](const TweenState& s) { return Matches(s, target, false); }, complete);
}

int Tweens::Kill(const Component* target, bool complete) {
    if (!target) return 0;
    return Manager().KillWhere([target](const TweenState& s) { return Matches(s, target, false); }, complete);
}

int Tweens::KillAll(bool complete) {
    return Manager().KillWhere([](const TweenState&) { return true; }, complete);
}

bool Tweens::IsTweening(const GameObject* target) {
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

void Tweens::SetDefaultEase(Ease ease) { Manager().defaultEase = ease; }

}  // namespace eng
