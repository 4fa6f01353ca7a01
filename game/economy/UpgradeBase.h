#pragma once

#include <string>

#include "eng/scene/Component.h"
#include "game/economy/UpgradeType.h"

namespace game {

/// An upgrade the player buys level by level between levels. The saved game stores `upgradeCount`.
class UpgradeBase : public eng::Component {
public:
    virtual game::UpgradeType UpgradeType() const { return UpgradeType::None; }
    /// The rewarded placement of the upgrade's video.
    virtual std::string RewardedType() const { return {}; }

    /// Price of the first level.
    double baseUpgradeCost = 0;
    /// Growth factor of the price per bought level.
    double upgradeMultiplier = 1;
    /// Levels bought.
    int upgradeCount = 0;
    /// Price added per bought level.
    double linearPriceIncrementBylevel = 0;
};

}  // namespace game
