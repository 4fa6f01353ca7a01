#pragma once

#include <span>

#include "game/kit/NamedValue.h"

namespace game {

/// When a run was lost: falling off the track before the finish, or losing the finish itself.
enum class GameOverMoment { Before_EOL = 0, During_EOL = 1 };

/// Every value with its name.
std::span<const NamedValue<GameOverMoment>> NamesOf(GameOverMoment);

}  // namespace game
