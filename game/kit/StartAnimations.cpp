/*
 * Holds the fixed table that pairs each gait with its name and hands it out as a read-only view.
 */
#include "game/kit/StartAnimations.h"

#include <array>

namespace game {

namespace {
constexpr std::array<NamedValue<StartAnimations>, 3> kNames{{
    {StartAnimations::Fly, "Fly"},
    {StartAnimations::Charge, "Charge"},
    {StartAnimations::Dash, "Dash"},
}};
}  // namespace

std::span<const NamedValue<StartAnimations>> NamesOf(StartAnimations) { return kNames; }

}  // namespace game
