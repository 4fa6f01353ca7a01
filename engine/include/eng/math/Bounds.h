#pragma once

#include <iosfwd>

#include "eng/math/Vector3.h"

namespace eng {

/// An axis-aligned box given by its centre and its half size per axis.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    /// An empty box at the origin.
    constexpr Bounds() = default;
    /// A box of full size `size` around `center`.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    /// The box spanning `min` to `max`.
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

    /// Full size per axis.
    constexpr Vector3 size() const { return extents * 2.0f; }
    /// The lowest corner.
    constexpr Vector3 min() const { return center - extents; }
    /// The highest corner.
    constexpr Vector3 max() const { return center + extents; }
    /// Whether `point` lies inside or on the box.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    /// Whether the two boxes overlap or touch.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    /// Grows the box to hold `point`.
    void Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& o) {
        *this = FromMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
    }
    /// Grows every side by `amount` / 2.
    void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
    /// The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
/// Writes "Center: (x, y, z), Extents: (x, y, z)".
std::ostream& operator<<(std::ostream& out, const Bounds& b);

}  // namespace eng
