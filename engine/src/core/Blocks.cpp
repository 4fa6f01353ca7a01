#include "eng/core/Blocks.h"

#include <algorithm>

namespace eng::detail {

#if ENG_BLOCKS_FROM_HEAP

void* TakeBlock(std::size_t size) { return ::operator new(size); }
void GiveBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

void* TakeFromNewChunk(std::size_t k) {
    BlockLists& lists = tBlockLists;
    const std::size_t block = k * kBlockGrain;
    // A size's first chunks are small, so the sizes that only a few types use stay small; a size in wide use
    // soon takes chunks of 16 KiB (at least 64 blocks), so a scene's thousands of objects cost a few dozen.
    const std::size_t most = std::max<std::size_t>(64, 16384 / block);
    const std::size_t blocks = std::min<std::size_t>(most, std::size_t{4} << std::min<unsigned>(lists.cut[k], 12));
    if (lists.cut[k] < 255) ++lists.cut[k];
    const std::size_t bytes = kBlockGrain + blocks * block;
    char* chunk = static_cast<char*>(::operator new(bytes));
    *reinterpret_cast<void**>(chunk) = lists.chunks;
    lists.chunks = chunk;
    char* out = chunk + kBlockGrain;
    lists.next[k] = out + block;
    lists.end[k] = chunk + bytes;
    return out;
}

#endif

}  // namespace eng::detail
