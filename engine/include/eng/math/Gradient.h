#pragma once

#include <vector>

#include "eng/math/Color.h"

namespace eng {

/// A colour ramp over [0, 1]: colour keys blended linearly between their times.
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        Color color = Color::White();
    };

    /// Keys in ascending time order.
    std::vector<Key> keys;

    /// The colour at `time`: the first or last key's colour outside the keys, a linear blend between them;
    /// white for a gradient without keys.
    Color Evaluate(float time) const;
};

}  // namespace eng
