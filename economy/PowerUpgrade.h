/*
 * Identifies the power upgrade to code that holds it as an UpgradeBase.
 */
#pragma once

#include "economy/UpgradeBase.h"

namespace game {

/// The punch-power upgrade.
class PowerUpgrade : public UpgradeBase {
public:
    // The return type is qualified because the method hides the enum's name; before `::`, lookup
    // ignores functions.
    game::UpgradeType UpgradeType() const override { return UpgradeType::Power; }
    std::string RewardedType() const override { return "UpgradePower"; }

    float basePower = 0;
};

}  // namespace game
