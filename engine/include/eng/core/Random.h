#pragma once

#include <cstdint>

namespace eng {

/// The seedable pseudo-random generator (xorshift128), written here so that one seed gives the same
/// sequence on every machine and library.
class RandomGenerator {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(int32_t seed = 0) { InitState(seed); }
    void InitState(int32_t seed);
    State GetState() const { return state_; }
    void SetState(State state) { state_ = state; }

    uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform integer in [minInclusive, maxExclusive); `min` when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    /// Uniform float in [min, max].
    float Range(float minInclusive, float maxInclusive);

private:
    State state_;
};

/// The current world's global generator, as game code calls it.
struct Random {
    static void InitState(int32_t seed);
    static RandomGenerator::State GetState();
    static void SetState(RandomGenerator::State state);
    static float Value();
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace eng
