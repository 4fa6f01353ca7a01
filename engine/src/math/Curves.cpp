/*
 * Evaluates color gradients and animation curves at a given time. Both find the pair of keys
 * around the time with the same linear search, so keys must be sorted by time. Outside the key
 * range the nearest end key's value holds.
 */
#include "eng/math/AnimationCurve.h"
#include "eng/math/Gradient.h"

#include <cmath>

namespace eng {

namespace {

// Index of the first key at or after `time`, for keys sorted by time.
template <class Keys>
size_t UpperKey(const Keys& keys, float time) {
    // At a time shared by several keys this finds the first of them; just past it, the last of
    // them becomes the left neighbour.
    size_t i = 0;
    while (i < keys.size() && keys[i].time < time) ++i;
    return i;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    const size_t i = UpperKey(keys, time);
    if (i == 0) return keys.front().color;
    if (i == keys.size()) return keys.back().color;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    return Color::Lerp(a.color, b.color, span > 0 ? (time - a.time) / span : 1.0f);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const size_t i = UpperKey(keys, time);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    if (!(span > 0)) return b.value;
    const float t = (time - a.time) / span;
    // Keys without slopes keep the straight line, to the bit, for the curves written before slopes existed.
    if (!a.outTangent && !b.inTangent) return Mathf::Lerp(a.value, b.value, t);
    // Tested before the infinite slopes below, so a stepped segment holds a.value and jumps
    // exactly at b.time.
    if (time >= b.time) return b.value;
    const float line = (b.value - a.value) / span;
    const float m0 = a.outTangent.value_or(line);
    const float m1 = b.inTangent.value_or(line);
    if (std::isinf(m0) || std::isinf(m1)) return a.value;
    // Cubic Hermite weights. Slopes are per unit of time, so `span` scales them to t's 0 to 1
    // range. With flat slopes from 0 to 1, t = 0.25 gives 0.15625.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * m0 + h01 * b.value + h11 * span * m1;
}

}  // namespace eng
