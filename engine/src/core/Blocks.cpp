#include "eng/core/Blocks.h"

#include <algorithm>
#include <cstdint>

namespace eng::detail {

#if defined(__SANITIZE_ADDRESS__)

void* TakeBlock(std::size_t size) { return ::operator new(size); }
void GiveBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {
constexpr std::size_t kGrain = 16;  // the heap's own alignment: every block keeps it
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kSizes = kLargest / kGrain + 1;

struct FreeBlock {
    FreeBlock* next;
};
// The lists of one thread. Plain data, so that a thread's lists outlive every object of static duration that
// gives blocks back while the program ends.
struct Lists {
    FreeBlock* free[kSizes];
    char* next[kSizes];  // the uncut rest of the size's latest chunk
    char* end[kSizes];
    unsigned char cut[kSizes];  // chunks cut for the size so far
    void* chunks;               // the chunks, each linked from its first bytes: kept, and reachable for leak checkers
};
thread_local Lists gLists;

std::size_t SizeClass(std::size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }

void* Cut(Lists& lists, std::size_t k) {
    const std::size_t block = k * kGrain;
    if (static_cast<std::size_t>(lists.end[k] - lists.next[k]) < block) {
        // A size's first chunks are small, so the sizes that only a few types use stay small; a size in wide use
        // soon takes chunks of 16 KiB (at least 64 blocks), so a scene's thousands of objects cost a few dozen.
        const std::size_t most = std::max<std::size_t>(64, 16384 / block);
        const std::size_t blocks = std::min<std::size_t>(most, std::size_t{4} << std::min<unsigned>(lists.cut[k], 12));
        if (lists.cut[k] < 255) ++lists.cut[k];
        const std::size_t bytes = kGrain + blocks * block;
        char* chunk = static_cast<char*>(::operator new(bytes));
        *reinterpret_cast<void**>(chunk) = lists.chunks;
        lists.chunks = chunk;
        lists.next[k] = chunk + kGrain;
        lists.end[k] = chunk + bytes;
    }
    void* out = lists.next[k];
    lists.next[k] += block;
    return out;
}
}  // namespace

void* TakeBlock(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    Lists& lists = gLists;
    const std::size_t k = SizeClass(size);
    if (FreeBlock* b = lists.free[k]) {
        lists.free[k] = b->next;
        return b;
    }
    return Cut(lists, k);
}

void GiveBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    Lists& lists = gLists;
    const std::size_t k = SizeClass(size);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.free[k];
    lists.free[k] = b;
}

#endif

}  // namespace eng::detail
