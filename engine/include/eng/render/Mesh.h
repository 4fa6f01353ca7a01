#pragma once

#include <string>

#include "eng/math/Bounds.h"

namespace eng {

/// A mesh asset, as far as the game reads it: its name and its bounds in its own space.
struct Mesh {
    std::string name;
    Bounds bounds;
};

}  // namespace eng
