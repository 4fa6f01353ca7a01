#pragma once

#include <span>

#include "game/kit/NamedValue.h"

namespace game {

/// The heroes of bonus levels; None is their base body.
enum class BonusCharacters { None = 0, Nyxie = 1, Velvra = 2, Jestra = 3, Aurelle = 4, Valka = 5 };

/// Every value with its name, None first.
std::span<const NamedValue<BonusCharacters>> NamesOf(BonusCharacters);

}  // namespace game
