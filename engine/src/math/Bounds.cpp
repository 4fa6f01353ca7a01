/*
 * Prints a Bounds to a stream as center, then extents.
 */
#include "eng/math/Bounds.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace eng
