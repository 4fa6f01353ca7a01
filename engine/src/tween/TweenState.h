#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "eng/core/Object.h"
#include "eng/math/Color.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/tween/Easing.h"
#include "eng/tween/Tween.h"
#include "eng/tween/TweenPath.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace eng::detail {

/// What a tween writes.
enum class TweenValue : uint8_t { None, Float, Vector, Colour, Rotation, Path };

/// Where a tween reads its start and writes its values: a transform's or body's own property, or the caller's
/// getter and setter.
enum class TweenProperty : uint8_t {
    Custom,
    Position,
    LocalPosition,
    LocalScale,
    BodyPosition,
    Rotation,
    LocalRotation,
    BodyRotation,
};

/// One running tween, owned by the world's tween manager, which reuses it for a later tween once it has ended;
/// handles hold it weakly and know it by `id`. The start and end values and the tweened property are fields,
/// so a tween of a transform or body needs no callable of its own.
struct TweenState {
    uint64_t id = 0;
    int64_t createdFrame = 0;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::function<float(float)> curve;
    bool unscaled = false;

    // What `Tweens::Kill` matches: the tweened thing itself and the scene object it belongs to.
    const void* target = nullptr;
    const void* targetObject = nullptr;
    // Shared, as a handle holds it: asked every frame, and a weak lock would be two atomic operations each time.
    std::shared_ptr<const LifeToken> life;
    bool tied = false;

    double delayElapsed = 0;
    double position = 0;  // seconds into the current loop
    int completedLoops = 0;
    bool started = false;
    bool done = false;

    TweenValue value = TweenValue::None;
    TweenProperty property = TweenProperty::Custom;
    Transform* transform = nullptr;
    Rigidbody* body = nullptr;
    // Start values are read when the tween starts (a custom tween without a getter keeps the one set here).
    float startFloat = 0, endFloat = 0;
    Vector3 startVector{}, endVector{};
    Color startColour{}, endColour{};
    Quaternion startRotation{}, endRotation{};
    Vector3 endEuler{};
    RotateMode rotateMode = RotateMode::Fast;
    TweenPath path;
    // A custom tween's reading and writing.
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<Color()> getColour;
    std::function<void(Color)> setColour;

    std::function<void()> onUpdate, onStepComplete, onComplete;

    bool TargetAlive() const {
        if (!tied) return true;
        return life && life->alive;
    }
    /// Reads the start values; called once, when the delay is over.
    void Capture();
    /// Writes the value at eased progress `p` of loop `loop`.
    void Apply(float p, int loop);
};

}  // namespace eng::detail
