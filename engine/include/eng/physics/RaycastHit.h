#pragma once

#include "eng/math/Vector3.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray met a shape.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    /// The shape's surface normal at the point.
    Vector3 normal{};
    float distance = 0.0f;

    /// The body of the shape hit, or nullptr.
    Rigidbody* rigidbody() const;
    /// The transform of the shape hit.
    Transform* transform() const;
};

}  // namespace eng
