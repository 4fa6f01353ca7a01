/*
 * Pins down what callers may rely on in the random generator: a seed repeats its sequence, a saved
 * state resumes it midway, integer ranges leave out their maximum and float ranges can reach both
 * ends. The first two tests draw through the static eng::Random with a World alive. The last
 * drives a RandomGenerator of its own, setting its state by hand so that the extreme values come
 * up at once instead of by luck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

TEST(RandomTest, ASeedGivesTheSameSequenceEveryTime) {
    eng::testing::World world;
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(static_cast<float>(eng::Random::Range(0, 1000)) + eng::Random::Value());
        return out;
    };
    eng::Random::InitState(42);
    const std::vector<float> first = draw();
    // Taken after five elements, so restoring it must give `next` again and not `first`.
    const eng::RandomGenerator::State middle = eng::Random::GetState();
    const std::vector<float> next = draw();
    eng::Random::InitState(42);
    EXPECT_EQ(draw(), first);
    eng::Random::SetState(middle);
    EXPECT_EQ(draw(), next);
    eng::Random::InitState(43);
    EXPECT_NE(draw(), first);
    // The generator is the project's own, so its numbers never change: a level built from a seed stays put.
    eng::RandomGenerator g(1);
    EXPECT_EQ(std::vector<uint32_t>({g.NextUInt(), g.NextUInt(), g.NextUInt()}),
              std::vector<uint32_t>({3109168290u, 3914253911u, 2801160359u}));
}

TEST(RandomTest, RangesKeepTheirBounds) {
    eng::testing::World world;
    struct IntCase {
        int32_t lo, hi;
    };
    for (const IntCase c : {IntCase{0, 1}, IntCase{0, 3}, IntCase{-5, 5}, IntCase{INT32_MIN, INT32_MAX}}) {
        int32_t seenLo = INT32_MAX, seenHi = INT32_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = eng::Random::Range(c.lo, c.hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        EXPECT_GE(seenLo, c.lo);
        EXPECT_LT(seenHi, c.hi) << "the maximum is exclusive";
        // The width is taken in 64 bits because INT32_MAX - INT32_MIN does not fit in 32. Only
        // narrow ranges must show both ends: with the ten values of -5..5, 2000 draws practically
        // cannot miss one.
        if (c.hi - static_cast<int64_t>(c.lo) <= 10) {
            EXPECT_EQ(seenLo, c.lo);
            EXPECT_EQ(seenHi, c.hi - 1);
        }
    }
    // An empty or reversed range yields its first argument: Range(5, 2) is 5.
    for (const IntCase empty : {IntCase{3, 3}, IntCase{5, 2}})
        EXPECT_EQ(eng::Random::Range(empty.lo, empty.hi), empty.lo);
}

// The states below make the next `Value()` exactly 0 and exactly 1: with s0 = 0 the next word is
// s3 ^ (s3 >> 19), so s3 = y ^ (y >> 19) yields y.
TEST(RandomTest, FloatRangesIncludeBothEndsExactly) {
    // 0x7FFFFF >> 19 is 0xF, so s3 becomes 0x7FFFF0 and the next word is 0x7FFFFF.
    const eng::RandomGenerator::State zero{0, 1, 2, 0}, one{0, 1, 2, 0x007FFFFFu ^ (0x007FFFFFu >> 19)};
    eng::RandomGenerator g;
    g.SetState(zero);
    EXPECT_EQ(g.Value(), 0.0f);
    g.SetState(one);
    EXPECT_EQ(g.Value(), 1.0f);
    struct Case {
        float lo, hi;
    };
    for (const Case c :
         {Case{0, 1}, Case{-5.3f, 0.3f}, Case{-0.7f, 0.9f}, Case{-5.3f, 2.9f}, Case{2, 2}, Case{4, -1.7f}}) {
        // Each draw advances the state, so it is set anew before every one.
        g.SetState(zero);
        EXPECT_EQ(g.Range(c.lo, c.hi), c.lo) << c.lo << ".." << c.hi;
        g.SetState(one);
        EXPECT_EQ(g.Range(c.lo, c.hi), c.hi) << c.lo << ".." << c.hi;
    }
}

}  // namespace
}  // namespace enginetest
