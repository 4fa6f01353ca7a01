#pragma once

#include <span>

#include "game/kit/NamedValue.h"

namespace game {

/// The gait of the runner once it has become the full hero.
enum class StartAnimations { Fly = 0, Charge = 1, Dash = 2 };

/// Every value with its name.
std::span<const NamedValue<StartAnimations>> NamesOf(StartAnimations);

}  // namespace game
