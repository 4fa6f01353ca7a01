#include "eng/core/Memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

// A sanitizer brings its own allocator, which neither reads the C library's settings nor keeps its pages.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENG_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ENG_OWN_ALLOCATOR 1
#endif
#endif

namespace eng {

bool ReserveHeap(std::size_t bytes) {
#if defined(__GLIBC__) && !defined(ENG_OWN_ALLOCATOR)
    if (bytes == 0) return false;
    // Blocks up to the largest threshold the C library takes come from the heap, not from a mapping of their own:
    // the reserve itself, and a level's large lists, land on pages already resident. Setting the thresholds also
    // ends the library's own raising of them, so they stay where they are set.
    constexpr int kLargestMmapThreshold = 32 << 20;
    const std::size_t keep = 2 * bytes;
    if (mallopt(M_MMAP_THRESHOLD, kLargestMmapThreshold) != 1) return false;
    if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(keep < (1u << 30) ? keep : (1u << 30))) != 1) return false;
    // One byte a page is enough to make the page resident; freed, the block joins the heap's free top, which
    // the threshold above keeps.
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block) return false;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (std::size_t at = 0; at < bytes; at += page) static_cast<volatile char*>(block)[at] = 0;
    std::free(block);
    return true;
#else
    (void)bytes;
    return false;
#endif
}

}  // namespace eng
