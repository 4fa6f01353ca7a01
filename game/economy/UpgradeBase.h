#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "game/economy/UpgradeType.h"

namespace game {

/// An upgrade the player buys level by level between levels. The saved game stores `upgradeCount`; prices and
/// values follow from it at every read, nothing is cached.
class UpgradeBase : public eng::Component {
public:
    virtual game::UpgradeType UpgradeType() const { return UpgradeType::None; }
    /// The rewarded placement of the upgrade's video.
    virtual std::string RewardedType() const { return {}; }
    /// A per-level event hook; nothing calls it.
    virtual void LogEvent(int /*level*/) {}

    /// The price of the next level: `baseUpgradeCost` x (`upgradeMultiplier` x "UPGRADES_PRICE_MULTIPLIER") ^
    /// `upgradeCount` + `linearPriceIncrementBylevel` x `upgradeCount`, rounded half to even. The power is taken
    /// in double precision, the sum in single precision, so that prices match the designers' tables.
    int UpgradeCost() const;
    /// With `withCurrency`, charges `UpgradeCost` (nothing happens without the gems); then one more level,
    /// `LevelBought` and the purchase sent to analytics.
    void BuyUpgrade(bool withCurrency);

    /// A level was bought (`upgradeCount` already counts it), before its analytics: the widget that sells the
    /// upgrade refreshes.
    eng::Event<UpgradeBase> LevelBought;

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
