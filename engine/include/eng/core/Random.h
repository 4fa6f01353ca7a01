#pragma once

#include <cstdint>

#include "eng/math/Vector2.h"

namespace eng {

/// The seedable pseudo-random generator (xorshift128), written here so that one seed gives the same
/// sequence on every machine and library.
class RandomGenerator {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    /// A generator seeded with `seed`.
    explicit RandomGenerator(int32_t seed = 0) { InitState(seed); }
    /// Restarts the sequence of `seed`.
    void InitState(int32_t seed);
    /// The whole state, to resume the sequence later with `SetState`.
    State GetState() const { return state_; }
    /// Resumes the sequence at a saved state.
    void SetState(State state) { state_ = state; }

    /// The next 32 random bits.
    uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform integer in [minInclusive, maxExclusive); `min` when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    /// Uniform float in [min, max].
    float Range(float minInclusive, float maxInclusive);
    /// A point uniform over the disc of radius 1 (edge included); takes two values of the sequence.
    Vector2 InsideUnitCircle();

private:
    State state_;
};

/// The current world's global generator, as game code calls it.
struct Random {
    /// Restarts the global sequence of `seed`.
    static void InitState(int32_t seed);
    /// The global generator's state.
    static RandomGenerator::State GetState();
    /// Resumes the global sequence at a saved state.
    static void SetState(RandomGenerator::State state);
    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform integer in [minInclusive, maxExclusive); `min` when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    /// Uniform float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    /// A point uniform over the disc of radius 1, from the global sequence.
    static Vector2 insideUnitCircle();
    /// The seed the current world started with (the run's), for generators that must replay with the run.
    static int32_t RunSeed();
};

}  // namespace eng
