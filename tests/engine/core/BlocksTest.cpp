#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "eng/core/Blocks.h"

namespace enginetest {
namespace {

using eng::detail::GiveBlock;
using eng::detail::TakeBlock;

struct Taken {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

// Blocks of every size class and a few past the largest, each filled with its own mark.
std::vector<Taken> TakeMany(unsigned char firstMark) {
    std::vector<Taken> out;
    unsigned char mark = firstMark;
    for (std::size_t size = 0; size <= 1100; size += 7) {
        for (int copy = 0; copy < 3; ++copy) {
            auto* at = static_cast<unsigned char*>(TakeBlock(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << size;
            std::memset(at, mark, size);
            out.push_back({at, size, mark++});
        }
    }
    return out;
}

void ExpectIntact(const std::vector<Taken>& blocks, const char* what) {
    for (const Taken& b : blocks)
        for (std::size_t i = 0; i < b.size; ++i)
            if (b.at[i] != b.mark) {
                ADD_FAILURE() << what << ": a block of " << b.size << " bytes was written by someone else at " << i;
                return;
            }
}

// Blocks given back on another thread than the one that took them join that thread's lists: the other thread
// reuses them while the taker's blocks that were not given back stay untouched, and both threads go on taking
// blocks of the same sizes without ever handing out one that is still in use.
TEST(BlocksTest, BlocksGivenBackOnAnotherThreadAreReusedThereAndNeverTwice) {
    std::vector<Taken> mine = TakeMany(1);
    std::vector<Taken> handed;
    std::vector<Taken> kept;
    for (std::size_t i = 0; i < mine.size(); ++i) (i % 2 ? handed : kept).push_back(mine[i]);

    std::vector<Taken> theirs;
    std::thread other([&] {
        for (const Taken& b : handed) GiveBlock(b.at, b.size);
        theirs = TakeMany(101);
        ExpectIntact(theirs, "the other thread's blocks, just taken");
    });
    other.join();
    std::vector<Taken> more = TakeMany(201);
    ExpectIntact(kept, "the blocks the taker kept");
    ExpectIntact(theirs, "the other thread's blocks");
    ExpectIntact(more, "the taker's new blocks");

    for (auto* list : {&kept, &theirs, &more})
        for (const Taken& b : *list) GiveBlock(b.at, b.size);
    GiveBlock(nullptr, 16);  // nothing to give
}

}  // namespace
}  // namespace enginetest
