#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

/// Scalar helpers with the conventions game code expects (clamped lerps, degrees, sign of zero is 1).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal), not a comparison tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// `value` limited to [min, max].
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    /// `value` limited to [min, max].
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    /// `value` limited to [0, 1].
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    /// Interpolation from a to b with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// Interpolation from a to b; t outside [0, 1] extrapolates.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// `current` moved toward `target` by at most `maxDelta`, never overshooting.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// True when a and b are equal up to a relative tolerance of about one part in a million.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// `t` wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    /// `t` bounced back and forth between 0 and `length`.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    /// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Interpolation from `from` to `to` with t clamped to [0, 1] and eased in and out (Hermite).
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return to * t + from * (1.0f - t);
    }
    /// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4); saturates out of int range, NaN gives 0.
    static int RoundToInt(float f) {
        const float floor = std::floor(f);
        const float fraction = f - floor;  // exact for every float
        float rounded = floor;
        if (fraction > 0.5f || (fraction == 0.5f && std::fmod(floor, 2.0f) != 0.0f)) rounded = floor + 1.0f;
        return SaturateToInt(rounded);
    }
    /// Largest integer not above f; saturates out of int range, NaN gives 0.
    static int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
    /// Smallest integer not below f; saturates out of int range, NaN gives 0.
    static int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

private:
    // Converting an out-of-range float to int is undefined behaviour, so the range is checked first.
    static int SaturateToInt(float integral) {
        if (std::isnan(integral)) return 0;
        if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (integral < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(integral);
    }
};

}  // namespace eng
