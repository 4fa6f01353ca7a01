#pragma once

#include <optional>
#include <vector>

namespace eng {

/// A designer curve: values at key times. Between two keys the curve is a straight line unless one of them has
/// a slope on that side (`outTangent` of the earlier key, `inTangent` of the later one); then it is the cubic
/// Hermite spline a curve editor draws, the side without a slope taking the straight line's. An infinite slope
/// holds the earlier key's value up to the later key (a step).
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        /// Slope (value per unit of time) arriving at the key.
        std::optional<float> inTangent = std::nullopt;
        /// Slope leaving the key.
        std::optional<float> outTangent = std::nullopt;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> curveKeys) : keys(std::move(curveKeys)) {}

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); by default 0 to 1 over 0 to 1.
    static AnimationCurve Linear(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                                 float valueEnd = 1.0f);
    /// Flat at both ends, so it starts and ends slowly; by default 0 to 1 over 0 to 1.
    static AnimationCurve EaseInOut(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                                    float valueEnd = 1.0f);
    /// The same value everywhere from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// Keys in ascending time order.
    std::vector<Key> keys;

    /// The value at `time`: the first or last key's value outside the keys, the segment's line or spline
    /// between them; 0 without keys.
    float Evaluate(float time) const;
};

}  // namespace eng
