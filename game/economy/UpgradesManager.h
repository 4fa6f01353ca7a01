#pragma once

#include "kit/SceneSingleton.h"

namespace game {

class PowerUpgrade;
class WallsUpgrade;
class PassiveGemsUpgrade;

/// The access point to the three upgrades, which live on the pre-level panel of the HUD. Each is read through
/// the panel's handles, which the scene sets, so reading them in play costs no search.
class UpgradesManager : public kit::SceneSingleton<UpgradesManager> {
public:
    PowerUpgrade* powerUpgrade() const;
    WallsUpgrade* wallsUpgrade() const;
    PassiveGemsUpgrade* passiveGemsUpgrade() const;
    /// Buys a level of the walls upgrade for gems, when the balance allows it.
    void UpgradeWall();
};

}  // namespace game
