#pragma once

#include <cstdint>

namespace eng {

/// A 2D vector of integers (grid cells, pixel sizes).
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }

/// A 3D vector of integers.
struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};
constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace eng
