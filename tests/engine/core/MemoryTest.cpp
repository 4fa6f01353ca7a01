#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "eng/core/Memory.h"

namespace enginetest {
namespace {

long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

constexpr std::size_t kReserve = 4u << 20;
constexpr std::size_t kBuild = 3u << 20;  // written in blocks of a scene build's sizes
constexpr long kFewFaults = 64;           // a fresh 3 MB is about 770 pages

// A scene build's blocks: many small ones, each written through as objects are.
std::vector<char*> Build() {
    std::vector<char*> blocks;
    blocks.reserve(kBuild / 96 + 1);
    for (std::size_t made = 0, i = 0; made < kBuild; ++i) {
        const std::size_t size = 32 + (i * 40) % 288;
        auto* block = static_cast<char*>(std::malloc(size));
        for (std::size_t at = 0; at < size; at += 16) block[at] = 1;
        blocks.push_back(block);
        made += size;
    }
    return blocks;
}

void Free(std::vector<char*>& blocks) {
    for (char* block : blocks) std::free(block);
    blocks.clear();
}

TEST(ReserveHeapTest, NothingAskedIsNothingDone) { EXPECT_FALSE(eng::ReserveHeap(0)); }

// A build, its teardown and the next build all land on pages made resident up front, where the allocator is the
// C library's own (a sanitizer's allocator is left alone).
TEST(ReserveHeapTest, BuildsLandOnResidentPagesAndKeepThemForTheNext) {
    if (!eng::ReserveHeap(kReserve)) GTEST_SKIP() << "this build's allocator keeps its own pages";
    const long before = PageFaults();
    std::vector<char*> blocks = Build();
    EXPECT_LT(PageFaults() - before, kFewFaults) << "the first build";
    Free(blocks);
    const long again = PageFaults();
    blocks = Build();
    EXPECT_LT(PageFaults() - again, kFewFaults) << "the build after a teardown";
    Free(blocks);
}

}  // namespace
}  // namespace enginetest
