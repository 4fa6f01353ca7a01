#pragma once

#include <vector>

namespace eng {

/// A designer curve: values at key times, joined by straight lines.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    /// Keys in ascending time order.
    std::vector<Key> keys;

    /// The value at `time`: the first or last key's value outside the keys, linear between them; 0 without keys.
    float Evaluate(float time) const;
};

}  // namespace eng
