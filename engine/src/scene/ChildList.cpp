/*
 * Keeps child pointers in sibling order, shifting the tail on each insert or removal, and moves
 * them to a block twice as large when full.
 */
#include "eng/scene/ChildList.h"

#include <algorithm>

namespace eng {

void ChildList::Grow() {
    const std::uint32_t capacity = 2 * capacity_;
    auto* grown = static_cast<Transform**>(detail::TakeBlock(capacity * sizeof(Transform*)));
    std::copy(data(), data() + size_, grown);
    // Freed only after the copy, which reads it; up to kInside there is no outside block to give
    // back.
    if (capacity_ > kInside) detail::GiveBlock(outside_, capacity_ * sizeof(Transform*));
    outside_ = grown;
    capacity_ = capacity;
}

void ChildList::Insert(std::size_t index, Transform* child) {
    if (size_ == capacity_) Grow();
    Transform** d = data();
    std::copy_backward(d + index, d + size_, d + size_ + 1);
    d[index] = child;
    ++size_;
}

void ChildList::Remove(Transform* child) {
    Transform** d = data();
    Transform** at = std::find(d, d + size_, child);
    if (at == d + size_) return;
    std::copy(at + 1, d + size_, at);
    --size_;
}

}  // namespace eng
