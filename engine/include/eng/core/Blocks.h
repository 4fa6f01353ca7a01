#pragma once

#include <cstddef>
#include <new>

// The sanitizer build uses the heap for every block, so its checks see each one.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_BLOCKS_FROM_HEAP 1
#else
#define ENG_BLOCKS_FROM_HEAP 0
#endif

namespace eng::detail {

/// Memory for what a scene build makes by the thousand (objects, components, their life tokens and component
/// lists): blocks of a few sizes, cut from large chunks and kept on a free list per size once given back, so a
/// build costs a few chunk allocations instead of one heap allocation per block, and a level's teardown leaves
/// the blocks for the next level. Each thread keeps its own lists; a block given back on another thread than the
/// one that took it joins that thread's list (chunks are never handed back, so that is safe). The sanitizer build
/// uses the heap for every block, so its checks see each one.
#if ENG_BLOCKS_FROM_HEAP
void* TakeBlock(std::size_t size);
/// Gives back a block of `TakeBlock(size)`, with the same size.
void GiveBlock(void* block, std::size_t size) noexcept;
#else
inline constexpr std::size_t kBlockGrain = 16;  // the heap's own alignment: every block keeps it
inline constexpr std::size_t kLargestBlock = 1024;
inline constexpr std::size_t kBlockSizes = kLargestBlock / kBlockGrain + 1;

struct FreeBlock {
    FreeBlock* next;
};
// The lists of one thread. Plain data with a constant start, so that a thread's lists outlive every object of
// static duration that gives blocks back while the program ends, and are reached without a guard.
struct BlockLists {
    FreeBlock* free[kBlockSizes];
    char* next[kBlockSizes];  // the uncut rest of the size's latest chunk
    char* end[kBlockSizes];
    unsigned char cut[kBlockSizes];  // chunks cut for the size so far
    void* chunks;  // the chunks, each linked from its first bytes: kept, and reachable for leak checkers
};
inline constinit thread_local BlockLists tBlockLists{};

inline constexpr std::size_t BlockClass(std::size_t size) {
    return size == 0 ? 1 : (size + kBlockGrain - 1) / kBlockGrain;
}
// Cuts a new chunk for the size class and takes its first block: the rare path, kept out of line.
void* TakeFromNewChunk(std::size_t sizeClass);

// Inline: the containers and tokens that use blocks know their sizes, so a take is a few instructions.
inline void* TakeBlock(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t k = BlockClass(size);
    BlockLists& lists = tBlockLists;
    if (FreeBlock* b = lists.free[k]) {
        lists.free[k] = b->next;
        return b;
    }
    char* out = lists.next[k];
    const std::size_t block = k * kBlockGrain;
    if (static_cast<std::size_t>(lists.end[k] - out) < block) return TakeFromNewChunk(k);
    lists.next[k] = out + block;
    return out;
}

/// Gives back a block of `TakeBlock(size)`, with the same size.
inline void GiveBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    BlockLists& lists = tBlockLists;
    const std::size_t k = BlockClass(size);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.free[k];
    lists.free[k] = b;
}
#endif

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
