#pragma once

#include <iosfwd>

#include "eng/math/Vector3.h"

namespace eng {

/// A rotation as a unit quaternion. Angles are in degrees; a positive angle turns clockwise when looking
/// along the axis (left-handed frame), so a positive yaw turns Forward toward Right.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed is the identity, never the degenerate zero quaternion

    /// The rotation that changes nothing.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by z degrees about Z, then x about X, then y about Y (q = qy * qx * qz).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    /// Euler(angles.x, angles.y, angles.z).
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation; x is
    /// taken within 90 degrees of 0 and, at x = +-90 where only y - z or y + z is defined, z is 0.
    Vector3 EulerAngles() const;

    /// Rotation by `degrees` about `axis` (any length); the identity when the axis is zero.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose Forward is `forward` and whose Up lies in the plane of `forward` and `upwards`; the
    /// identity for a zero forward, FromToRotation(Forward, forward) when upwards is parallel to it.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    /// Shortest rotation turning direction `from` into direction `to`; a half turn about an axis
    /// perpendicular to `from` (preferring Up) when they are opposite; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Spherical interpolation along the shortest arc with t clamped to [0, 1]; unit result.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation along the shortest arc; t outside [0, 1] extrapolates.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shortest arc with t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// `from` turned toward `to` by at most `maxDegreesDelta` degrees, never overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Angle in degrees, in [0, 180], of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    /// Four-component dot product.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The rotation that undoes q; the identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);
    /// q scaled to unit length; the identity for a zero quaternion.
    static Quaternion Normalize(Quaternion q);
    /// This quaternion scaled to unit length; the identity for a zero quaternion.
    Quaternion Normalized() const { return Normalize(*this); }
};

/// The rotation applying b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// `v` rotated by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
}
/// Exact component-wise equality (q and -q are the same rotation but compare unequal).
constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
/// Writes "(x, y, z, w)", for logs and test failure messages.
std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace eng
