/*
 * Buys a wall level for gems, if there is a walls upgrade.
 */
#include "game/economy/UpgradesManager.h"

#include "game/economy/WallsUpgrade.h"

namespace game {

void UpgradesManager::UpgradeWall() {
    if (WallsUpgrade* w = wallsUpgrade()) w->BuyUpgrade(true);
}

}  // namespace game
