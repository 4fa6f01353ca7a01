#pragma once

#include <span>

#include "game/kit/NamedValue.h"

namespace game {

/// The finishing move of a full hero.
enum class AttackAnimations {
    Fly = 0,
    Charge = 1,
    Kick = 2,
    TendrixKick = 3,
    OmbraxCharge = 4,
    DuskelKick = 5,
    RavikKick = 6,
    ZephrinDash = 7,
    GrinzoKick = 8
};

/// Every value with its name.
std::span<const NamedValue<AttackAnimations>> NamesOf(AttackAnimations);

}  // namespace game
