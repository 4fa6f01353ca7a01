#pragma once

#include <cstdint>

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng {

class GameObject;
class Transform;

/// The noise channel of a virtual camera: shaking is a matter of raising its gains.
struct CameraNoise {
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
};

/// A camera view the blender can make live. The live one is the active and enabled virtual camera with the
/// highest `priority`, the most recently enabled winning a tie, so views are switched by showing and hiding
/// their objects. Headless, it only holds what the game sets: targets, noise and lens.
class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    CameraNoise noise;

    /// The transform it follows, or nullptr (also once that object is destroyed).
    Transform* Follow() const;
    /// Follows `target` (nullptr: nothing).
    void SetFollow(Transform* target);
    /// The transform it looks at, or nullptr.
    Transform* LookAt() const;
    /// Looks at `target` (nullptr: nothing).
    void SetLookAt(Transform* target);
    /// Orders enabled cameras: later enables are newer.
    uint64_t enableSerial() const { return enableSerial_; }

protected:
    void OnEnable() override;

private:
    Handle<GameObject> follow_;
    Handle<GameObject> lookAt_;
    uint64_t enableSerial_ = 0;
};

}  // namespace eng
