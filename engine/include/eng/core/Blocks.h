#pragma once

#include <cstddef>
#include <new>

namespace eng::detail {

/// Memory for what a scene build makes by the thousand (objects, components, their life tokens and component
/// lists): blocks of a few sizes, cut from large chunks and kept on a free list per size once given back, so a
/// build costs a few chunk allocations instead of one heap allocation per block, and a level's teardown leaves
/// the blocks for the next level. Each thread keeps its own lists; a block given back on another thread than the
/// one that took it joins that thread's list (chunks are never handed back, so that is safe). The sanitizer build
/// uses the heap for every block, so its checks see each one.
void* TakeBlock(std::size_t size);
/// Gives back a block of `TakeBlock(size)`, with the same size.
void GiveBlock(void* block, std::size_t size) noexcept;

/// An allocator over `TakeBlock`, for the containers and shared tokens of scene objects.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(TakeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace eng::detail
