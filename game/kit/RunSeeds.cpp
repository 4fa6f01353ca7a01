#include "game/kit/RunSeeds.h"

#include "eng/core/Random.h"
#include "eng/scene/Facades.h"

namespace game {

namespace {

struct RunSeedCounter {
    uint32_t handedOut = 0;
};

}  // namespace

int32_t NextRunSeed() {
    RunSeedCounter& counter = eng::WorldService<RunSeedCounter>();
    ++counter.handedOut;
    // Unsigned, so a seed near the top of the range wraps instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(eng::Random::RunSeed()) + counter.handedOut);
}

}  // namespace game
