#pragma once

#include <iosfwd>

#include "eng/math/Vector2.h"

namespace eng {

/// An axis-aligned rectangle given by its minimum corner and size; a negative size makes it empty.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The rectangle spanning [xMin, xMax) x [yMin, yMax).
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// True when the point lies inside, minimum edges included and maximum edges excluded.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    /// True when the two rectangles share some area: touching along an edge, or an empty rectangle, is not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return width > 0.0f && height > 0.0f && other.width > 0.0f && other.height > 0.0f && other.xMax() > xMin() &&
               other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
};

/// Exact equality of position and size.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
/// Writes "(x:, y:, width:, height:)", for logs and test failure messages.
std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace eng
