#pragma once

#include "eng/math/Bounds.h"
#include "eng/math/Vector3.h"

namespace eng {
class Collider;
}

namespace eng::detail {

/// World-space shapes of colliders, and the tests between them.
enum class ShapeKind { Box, Sphere, Capsule };

struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{};      // box and sphere centre; capsule midpoint
    Vector3 axis[3] = {};  // box axes (unit)
    Vector3 half{};        // box half size along its axes
    Vector3 a{}, b{};      // capsule segment ends
    float radius = 0.0f;   // sphere and capsule
    Bounds aabb;

    void Translate(Vector3 delta);
    /// Half of the shape's thinnest size: how far it may move in one go without skipping what it meets.
    float MinExtent() const;
};

/// How shape A meets shape B: `normal` points from B towards A, `depth` is how far they overlap (negative:
/// how far apart they are), `point` lies between them.
struct Contact {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    Vector3 point{};
};

/// What kind of collider a collider is (its type never changes); an unknown kind is a point.
enum class ColliderKind { Box, Sphere, Capsule, Point };
ColliderKind KindOf(const Collider& collider);

/// The world shape of a box, sphere or capsule collider where its transform is now.
Shape MakeShape(const Collider& collider);
/// `MakeShape` for a collider already known to be of `kind`.
Shape MakeShape(const Collider& collider, ColliderKind kind);
/// Whether a contact's point is wanted: it is the dearest part of a contact between two boxes.
enum class PointNeed { Wanted, Unused };
/// Whether A and B overlap or lie within `margin` of each other; fills `out` then (its point may be left as it
/// was when unused).
bool Collide(const Shape& a, const Shape& b, float margin, Contact& out, PointNeed point = PointNeed::Wanted);
Vector3 ClosestPoint(const Shape& s, Vector3 p);
/// The first hit of the ray (unit `dir`) within `maxDistance`; a ray starting inside the shape does not hit.
bool Raycast(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal);

}  // namespace eng::detail
