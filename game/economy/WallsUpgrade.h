#pragma once

#include "game/economy/UpgradeBase.h"

namespace game {

/// The wall-count upgrade of the end-of-level wall row.
class WallsUpgrade : public UpgradeBase {
public:
    game::UpgradeType UpgradeType() const override { return UpgradeType::Walls; }
    std::string RewardedType() const override { return "UpgradeWall"; }

    /// Walls of the end-of-level row: the base plus the bought levels.
    float WallsCount() const { return baseWalls + static_cast<float>(upgradeCount); }

    float baseWalls = 0;
};

}  // namespace game
