#pragma once

#include <string_view>

namespace game {

/// The runner's phases.
enum class EPlayerPhase { Idle = 0, Running = 1, Celebration = 2, Fail = 3, Fighting = 4 };

/// The phase's name as written in the enumeration.
std::string_view PhaseName(EPlayerPhase phase);

}  // namespace game
