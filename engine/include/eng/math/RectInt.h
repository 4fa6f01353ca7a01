#pragma once

#include <cstdint>

namespace eng {

/// An axis-aligned rectangle of integers: minimum corner and size.
struct RectInt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
constexpr bool operator==(const RectInt& a, const RectInt& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

/// Insets of a rectangle's four edges (padding, borders). Held by reference where it is optional.
struct RectOffset {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};
constexpr bool operator==(const RectOffset& a, const RectOffset& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace eng
