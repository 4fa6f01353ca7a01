/*
 * Holds the name table of the end bosses, searched by value or by name through the NamedValue
 * helpers.
 */
#include "game/kit/EnemyCharacter.h"

#include <array>

namespace game {

namespace {
// There is no None entry, so value 0 is a real boss, Morgrath.
constexpr std::array<NamedValue<EnemyCharacter>, 3> kNames{{
    {EnemyCharacter::Morgrath, "Morgrath"},
    {EnemyCharacter::Skull, "Skull"},
    {EnemyCharacter::Shark, "Shark"},
}};
}  // namespace

std::span<const NamedValue<EnemyCharacter>> NamesOf(EnemyCharacter) { return kNames; }

}  // namespace game
