#pragma once

namespace app {

// Whole-game runs (every level of the first hour) play in the normal build. The sanitizer build, some ten times
// slower, stops each flow at the first levels that already show what it checks.
inline constexpr bool kWholeGameRuns = QUORL_WHOLE_GAME_RUNS;

}  // namespace app
