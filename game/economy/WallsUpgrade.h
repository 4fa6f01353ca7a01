#pragma once

#include <functional>

#include "game/economy/UpgradeBase.h"

namespace game {

/// The wall-count upgrade of the end-of-level wall row.
class WallsUpgrade : public UpgradeBase {
public:
    game::UpgradeType UpgradeType() const override { return UpgradeType::Walls; }
    std::string RewardedType() const override { return "UpgradeWall"; }
    void LogEvent(int /*level*/) override {}

    /// Walls of the end-of-level row: the base plus the bought levels; with "POWER_BY_CHARACTER" the base plus
    /// the level of the hero card selected in the menu (none selected: the base).
    float WallsCount() const;

    float baseWalls = 0;
    /// The level of the hero card selected in the menu (0 with none); the scene hands it down from the screens.
    std::function<int()> selectedHeroLevelSource;
};

}  // namespace game
