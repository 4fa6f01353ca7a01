#pragma once

#include <span>

#include "game/kit/NamedValue.h"

namespace game {

/// The look of a level's end boss.
enum class EnemyCharacter { Morgrath = 0, Skull = 1, Shark = 2 };

/// Every value with its name.
std::span<const NamedValue<EnemyCharacter>> NamesOf(EnemyCharacter);

}  // namespace game
