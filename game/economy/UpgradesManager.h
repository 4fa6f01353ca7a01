#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

class PowerUpgrade;
class WallsUpgrade;
class PassiveGemsUpgrade;

/// The access point to the three upgrades, which live on the pre-level panel of the HUD.
class UpgradesManager : public SceneSingleton<UpgradesManager> {
public:
    PowerUpgrade* powerUpgrade() const;
    WallsUpgrade* wallsUpgrade() const;
    PassiveGemsUpgrade* passiveGemsUpgrade() const;
};

}  // namespace game
