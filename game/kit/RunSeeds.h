#pragma once

#include <cstdint>

namespace game {

/// A seed for a generator of its own (the treasure hunt's shuffle, the hunt's hero draw): the run's seed plus a
/// count of the seeds handed out before in this world, so the same run seed gives the same draws in the same
/// order, and two generators never share one sequence.
int32_t NextRunSeed();

}  // namespace game
