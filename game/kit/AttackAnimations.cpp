/*
 * Holds the table that pairs the finishing moves with their names, for lookups in either direction
 * through NameIn and ValueIn.
 */
#include "game/kit/AttackAnimations.h"

#include <array>

namespace game {

namespace {
// The size must grow with the enumeration: a size larger than the list would leave trailing
// entries of value 0 (Fly) with an empty name.
constexpr std::array<NamedValue<AttackAnimations>, 9> kNames{{
    {AttackAnimations::Fly, "Fly"},
    {AttackAnimations::Charge, "Charge"},
    {AttackAnimations::Kick, "Kick"},
    {AttackAnimations::TendrixKick, "TendrixKick"},
    {AttackAnimations::OmbraxCharge, "OmbraxCharge"},
    {AttackAnimations::DuskelKick, "DuskelKick"},
    {AttackAnimations::RavikKick, "RavikKick"},
    {AttackAnimations::ZephrinDash, "ZephrinDash"},
    {AttackAnimations::GrinzoKick, "GrinzoKick"},
}};
}  // namespace

// The unnamed argument only selects the overload; its value is ignored.
std::span<const NamedValue<AttackAnimations>> NamesOf(AttackAnimations) { return kNames; }

}  // namespace game
