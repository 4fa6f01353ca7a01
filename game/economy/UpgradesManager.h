#pragma once

#include "eng/core/Object.h"
#include "kit/SceneSingleton.h"

namespace game {

class PowerUpgrade;
class WallsUpgrade;
class PassiveGemsUpgrade;

/// The access point to the three upgrades, which live on the pre-level panel of the HUD. The scene hands it the
/// same upgrades it gives the panel, so reading them in play costs no search.
class UpgradesManager : public kit::SceneSingleton<UpgradesManager> {
public:
    PowerUpgrade* powerUpgrade() const { return power.Get(); }
    WallsUpgrade* wallsUpgrade() const { return walls.Get(); }
    PassiveGemsUpgrade* passiveGemsUpgrade() const { return passiveGems.Get(); }
    /// Buys a level of the walls upgrade for gems, when the balance allows it.
    void UpgradeWall();

    eng::Handle<PowerUpgrade> power;
    eng::Handle<WallsUpgrade> walls;
    eng::Handle<PassiveGemsUpgrade> passiveGems;
};

}  // namespace game
