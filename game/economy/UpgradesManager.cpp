#include "game/economy/UpgradesManager.h"

#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/WallsUpgrade.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/PreGameplayUI.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

const PreGameplayUI* Panel() {
    const UIManager* ui = UIManager::Instance();
    const GameplayUI* hud = ui ? ui->gameplayUI.Get() : nullptr;
    return hud ? hud->preGameplayUI.Get() : nullptr;
}

}  // namespace

PowerUpgrade* UpgradesManager::powerUpgrade() const {
    const PreGameplayUI* panel = Panel();
    return panel ? panel->powerUpgrade.Get() : nullptr;
}

WallsUpgrade* UpgradesManager::wallsUpgrade() const {
    const PreGameplayUI* panel = Panel();
    return panel ? panel->wallsUpgrade.Get() : nullptr;
}

PassiveGemsUpgrade* UpgradesManager::passiveGemsUpgrade() const {
    const PreGameplayUI* panel = Panel();
    return panel ? panel->passiveGemsUpgrade.Get() : nullptr;
}

void UpgradesManager::UpgradeWall() {
    if (WallsUpgrade* walls = wallsUpgrade()) walls->BuyUpgrade(true);
}

}  // namespace game
