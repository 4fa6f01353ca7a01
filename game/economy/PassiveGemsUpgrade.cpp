#include "game/economy/PassiveGemsUpgrade.h"

#include <cmath>

#include "eng/math/Mathf.h"

namespace game {

float PassiveGemsUpgrade::AmountPerHour() const {
    // The power in double, the product in single precision, as the rest of the price maths.
    const auto growth = static_cast<float>(std::pow(static_cast<double>(amountMultiplier), upgradeCount));
    return static_cast<float>(eng::Mathf::RoundToInt(baseAmountPerHour * growth));
}

}  // namespace game
