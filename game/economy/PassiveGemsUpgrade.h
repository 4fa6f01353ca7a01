#pragma once

#include "game/economy/UpgradeBase.h"

namespace game {

/// The gems-while-away upgrade.
class PassiveGemsUpgrade : public UpgradeBase {
public:
    game::UpgradeType UpgradeType() const override { return UpgradeType::PassiveGems; }
    std::string RewardedType() const override { return "UpgradeOfflineCUrrency"; }
    void LogEvent(int /*level*/) override {}
    /// Gems earned per hour away: `baseAmountPerHour` x `amountMultiplier` ^ `upgradeCount`, to a whole number
    /// (halves to even).
    float AmountPerHour() const;

    float baseAmountPerHour = 0;
    float amountMultiplier = 1;
};

}  // namespace game
