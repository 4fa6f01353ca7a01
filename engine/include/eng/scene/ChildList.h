#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "eng/core/Blocks.h"

namespace eng {

class Transform;

/// A transform's direct children in sibling order. Most parents of a scene have a few children and most objects
/// none, and a build makes thousands in one frame: the first three live inside the list, more in a block that
/// doubles as it fills (kept when the list shrinks again, as a vector keeps its capacity).
class ChildList {
public:
    using value_type = Transform*;
    using const_iterator = Transform* const*;
    using iterator = const_iterator;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() {
        if (capacity_ > kInside) detail::GiveBlock(outside_, capacity_ * sizeof(Transform*));
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    Transform* operator[](std::size_t index) const { return data()[index]; }
    /// Throws `std::out_of_range` past the end, as a vector's `at` does.
    Transform* at(std::size_t index) const {
        if (index >= size_) throw std::out_of_range("ChildList::at");
        return data()[index];
    }

private:
    friend class Transform;
    static constexpr std::uint32_t kInside = 3;

    Transform* const* data() const { return capacity_ > kInside ? outside_ : inside_; }
    Transform** data() { return capacity_ > kInside ? outside_ : inside_; }
    void push_back(Transform* child) {
        if (size_ == capacity_) Grow();
        data()[size_++] = child;
    }
    // Puts `child` before the one at `index` (index <= size()).
    void Insert(std::size_t index, Transform* child);
    // Takes out `child`, keeping the others' order; nothing when it is not there.
    void Remove(Transform* child);
    void Grow();

    union {
        Transform* inside_[kInside] = {};
        Transform** outside_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInside;
};

}  // namespace eng
