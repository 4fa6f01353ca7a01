#pragma once

#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace meta {

/// Helpers on vectors.
struct VectorExtensions {
    /// `vector` with its y replaced by `y`.
    static constexpr eng::Vector3 OverrideY(eng::Vector3 vector, float y) { return {vector.x, y, vector.z}; }
    /// `vector` with its z replaced by `z`.
    static constexpr eng::Vector3 OverrideZ(eng::Vector3 vector, float z) { return {vector.x, vector.y, z}; }
    /// The ground-plane part (x, z), or (z, x) when `reverse`.
    static constexpr eng::Vector2 ToVector2_XZ(eng::Vector3 vector, bool reverse = false) {
        return reverse ? eng::Vector2{vector.z, vector.x} : eng::Vector2{vector.x, vector.z};
    }
};

}  // namespace meta
