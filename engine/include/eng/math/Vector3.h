#pragma once

#include <cmath>
#include <iosfwd>

#include "eng/math/Mathf.h"
#include "eng/math/Vector2.h"

namespace eng {

/// A 3D vector or point in the left-handed world frame: X right, Y up, Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Length, computed in double so that tiny and huge components neither underflow nor overflow.
    float Magnitude() const { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z)); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// This vector scaled to length 1; the zero vector stays zero.
    Vector3 Normalized() const {
        const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
        if (length == 0.0) return {};
        return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
    }

    Vector3& operator+=(Vector3 v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(Vector3 v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; in this left-handed frame Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude(); }
    /// Interpolation from a to b with t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolation from a to b; t outside [0, 1] extrapolates.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// `current` moved toward `target` by at most `maxDistanceDelta`, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta{target.x - current.x, target.y - current.y, target.z - current.z};
        const float distance = delta.Magnitude();
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        const float s = maxDistanceDelta / distance;
        return {current.x + delta.x * s, current.y + delta.y * s, current.z + delta.z * s};
    }
    /// `v` shortened to at most `maxLength`, direction kept.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        if (v.SqrMagnitude() <= maxLength * maxLength) return v;
        const Vector3 n = v.Normalized();
        return {n.x * maxLength, n.y * maxLength, n.z * maxLength};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Component-wise minimum.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    /// Component-wise maximum.
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to) {
        // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos of the dot does not.
        const double cx = double(from.y) * to.z - double(from.z) * to.y;
        const double cy = double(from.z) * to.x - double(from.x) * to.z;
        const double cz = double(from.x) * to.y - double(from.y) * to.x;
        const double dot = double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z;
        return static_cast<float>(std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) *
                                  (180.0 / 3.14159265358979323846));
    }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
/// Exact component-wise equality.
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
/// Writes "(x, y, z)", for logs and test failure messages.
std::ostream& operator<<(std::ostream& out, Vector3 v);

/// The 2D vector lifted into 3D with z = 0.
constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }
/// The 3D vector projected onto XY (z dropped).
constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }

}  // namespace eng
