#pragma once

#include "core/BonusCharacters.h"

namespace game {

/// The designer record of one bonus level.
struct BonusLevelData {
    BonusCharacters bonusCharacter = BonusCharacters::None;
    int bonusAmountToEarn = 0;
};

}  // namespace game
