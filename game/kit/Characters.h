#pragma once

#include <span>
#include <string_view>

#include "game/kit/NamedValue.h"

namespace game {

/// The heroes of the game.
enum class Characters {
    None = 0,
    Vexmoor = 1,
    Granock = 2,
    Quillon = 3,
    Tendrix = 4,
    Brakka = 5,
    Ombrax = 6,
    Cogrim = 7,
    Ravik = 8,
    Duskel = 9,
    Zephrin = 10,
    Lumark = 11,
    Grinzo = 12,
    Altivar = 13,
    Hexana = 14,
};

/// The hero's name as written in the enumeration; empty for a value outside it.
std::string_view CharactersName(Characters hero);
/// Every value with its name, None first.
std::span<const NamedValue<Characters>> NamesOf(Characters);

}  // namespace game
