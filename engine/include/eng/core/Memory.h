#pragma once

#include <cstddef>

namespace eng {

/// Makes `bytes` of the calling thread's heap resident before they are needed, and keeps the allocator from handing
/// freed memory back to the system until more than twice that is free. A scene's build makes thousands of objects
/// in one frame; without this, each fresh page they land on costs a trip into the kernel in that frame (about half
/// of the game scene's build). Where the allocator is not the C library's own (a sanitizer's), it does nothing.
/// Returns whether the heap was reserved.
bool ReserveHeap(std::size_t bytes);

}  // namespace eng
