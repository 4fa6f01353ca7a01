#pragma once

#include <cmath>
#include <iosfwd>

#include "eng/math/Mathf.h"

namespace eng {

/// A 4D vector (shader parameters, packed values).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// Length, computed in double so that tiny and huge components neither underflow nor overflow.
    float Magnitude() const { return static_cast<float>(std::sqrt(SqrLength())); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// This vector scaled to length 1; the zero vector stays zero.
    Vector4 Normalized() const {
        const double length = std::sqrt(SqrLength());
        if (length == 0.0) return {};
        return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
                static_cast<float>(w / length)};
    }

    Vector4& operator+=(Vector4 v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    Vector4& operator-=(Vector4 v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Distance between two points.
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.Magnitude();
    }
    /// Interpolation from a to b with t clamped to [0, 1].
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolation from a to b; t outside [0, 1] extrapolates.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// `current` moved toward `target` by at most `maxDistanceDelta`, never overshooting.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 delta{target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w};
        const float distance = delta.Magnitude();
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        const float s = maxDistanceDelta / distance;
        return {current.x + delta.x * s, current.y + delta.y * s, current.z + delta.z * s, current.w + delta.w * s};
    }
    /// `v` shortened to at most `maxLength`, direction kept.
    static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
        if (v.SqrMagnitude() <= maxLength * maxLength) return v;
        const Vector4 n = v.Normalized();
        return {n.x * maxLength, n.y * maxLength, n.z * maxLength, n.w * maxLength};
    }
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Component-wise minimum.
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    /// Component-wise maximum.
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(Vector4 from, Vector4 to) {
        const double denominator = std::sqrt(from.SqrLength() * to.SqrLength());
        if (denominator == 0.0) return 0.0f;
        const double dot =
            double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z + double(from.w) * to.w;
        const double cosine = dot / denominator;
        return static_cast<float>(std::acos(cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine)) *
                                  (180.0 / 3.14159265358979323846));
    }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

private:
    double SqrLength() const { return double(x) * x + double(y) * y + double(z) * z + double(w) * w; }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
/// Exact component-wise equality.
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
/// Writes "(x, y, z, w)", for logs and test failure messages.
std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace eng
