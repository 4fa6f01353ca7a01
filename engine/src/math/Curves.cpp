#include "eng/math/AnimationCurve.h"
#include "eng/math/Gradient.h"

namespace eng {

namespace {

// Index of the first key at or after `time`, for keys sorted by time.
template <class Keys>
size_t UpperKey(const Keys& keys, float time) {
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

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const size_t i = UpperKey(keys, time);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    return Mathf::Lerp(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

}  // namespace eng
