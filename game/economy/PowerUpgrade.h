#pragma once

#include "game/economy/UpgradeBase.h"

namespace game {

/// The punch-power upgrade.
class PowerUpgrade : public UpgradeBase {
public:
    game::UpgradeType UpgradeType() const override { return UpgradeType::Power; }
    std::string RewardedType() const override { return "UpgradePower"; }
    void LogEvent(int /*level*/) override {}

    /// Punch power: the base plus the bought levels, times a factor from outside the game (1 by default).
    float Power() const { return (basePower + static_cast<float>(upgradeCount)) * powerFactor; }

    float basePower = 0;
    float powerFactor = 1;
};

}  // namespace game
