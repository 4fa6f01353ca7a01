#include <cmath>

#include "eng/World.h"
#include "eng/core/Random.h"

namespace eng {

void RandomGenerator::InitState(int32_t seed) {
    // Spreads the seed over the four words with a multiplicative recurrence, so nearby seeds differ.
    uint32_t x = static_cast<uint32_t>(seed);
    state_.s0 = x;
    state_.s1 = x = 1812433253u * (x ^ (x >> 30)) + 1u;
    state_.s2 = x = 1812433253u * (x ^ (x >> 30)) + 2u;
    state_.s3 = 1812433253u * (x ^ (x >> 30)) + 3u;
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::Value() {
    // 23 bits over 2^23 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Rounding can carry min + (max - min) a step short of max or past it, and max is promised inclusive.
    if (t == 1.0f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Polar, with the radius as the square root of a uniform value, so the area is covered evenly in two draws
    // (a rejection loop would take a varying share of the sequence).
    const float angle = Value() * 6.28318530717958647692f;
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InitState(int32_t seed) { World::Current().Random().InitState(seed); }
RandomGenerator::State Random::GetState() { return World::Current().Random().GetState(); }
void Random::SetState(RandomGenerator::State state) { World::Current().Random().SetState(state); }
float Random::Value() { return World::Current().Random().Value(); }
int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    return World::Current().Random().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return World::Current().Random().Range(minInclusive, maxInclusive);
}
Vector2 Random::insideUnitCircle() { return World::Current().Random().InsideUnitCircle(); }
int32_t Random::RunSeed() { return World::Current().Settings().seed; }

}  // namespace eng
