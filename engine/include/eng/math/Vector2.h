#pragma once

#include <cmath>
#include <iosfwd>

#include "eng/math/Mathf.h"

namespace eng {

/// A 2D vector or point; Y is up, X is right.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// Length, computed in double so that tiny and huge components neither underflow nor overflow.
    float Magnitude() const { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y)); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// This vector scaled to length 1; the zero vector stays zero.
    Vector2 Normalized() const {
        const double length = std::sqrt(double(x) * x + double(y) * y);
        if (length == 0.0) return {};
        return {static_cast<float>(x / length), static_cast<float>(y / length)};
    }

    Vector2& operator+=(Vector2 v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(Vector2 v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    /// Interpolation from a to b with t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolation from a to b; t outside [0, 1] extrapolates.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// `current` moved toward `target` by at most `maxDistanceDelta`, never overshooting.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 delta{target.x - current.x, target.y - current.y};
        const float distance = delta.Magnitude();
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        const float s = maxDistanceDelta / distance;
        return {current.x + delta.x * s, current.y + delta.y * s};
    }
    /// `v` shortened to at most `maxLength`, direction kept.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        if (v.SqrMagnitude() <= maxLength * maxLength) return v;
        const Vector2 n = v.Normalized();
        return {n.x * maxLength, n.y * maxLength};
    }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    /// Component-wise maximum.
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to) {
        const double cross = double(from.x) * to.y - double(from.y) * to.x;
        const double dot = double(from.x) * to.x + double(from.y) * to.y;
        return static_cast<float>(std::atan2(std::fabs(cross), dot) * (180.0 / 3.14159265358979323846));
    }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
/// Exact component-wise equality.
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
/// Writes "(x, y)", for logs and test failure messages.
std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace eng
