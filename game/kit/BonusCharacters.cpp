/*
 * Holds the name table of the bonus heroes and exposes it as a span over static storage, valid for
 * the whole run.
 */
#include "game/kit/BonusCharacters.h"

#include <array>

namespace game {

namespace {
// A new hero needs an entry here too, or NameIn returns an empty name for it.
constexpr std::array<NamedValue<BonusCharacters>, 6> kNames{{
    {BonusCharacters::None, "None"},
    {BonusCharacters::Nyxie, "Nyxie"},
    {BonusCharacters::Velvra, "Velvra"},
    {BonusCharacters::Jestra, "Jestra"},
    {BonusCharacters::Aurelle, "Aurelle"},
    {BonusCharacters::Valka, "Valka"},
}};
}  // namespace

std::span<const NamedValue<BonusCharacters>> NamesOf(BonusCharacters) { return kNames; }

}  // namespace game
