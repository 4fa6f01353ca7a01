#pragma once

#include <cmath>
#include <cstdint>

#include "eng/math/Color.h"
#include "eng/math/Mathf.h"

namespace eng {

/// An RGBA colour with one byte per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    /// Each channel clamped to [0, 1], scaled to 0..255 and rounded.
    static Color32 FromColor(Color c) {
        auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

}  // namespace eng
