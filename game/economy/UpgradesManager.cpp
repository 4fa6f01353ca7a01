#include "game/economy/UpgradesManager.h"

#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/WallsUpgrade.h"
#include "game/flow/UIManager.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/PreGameplayUI.h"

namespace game {

namespace {

// The panel is hidden between levels, so its upgrades are looked up among inactive objects too.
template <class T>
T* OnPreLevelPanel() {
    const UIManager* ui = UIManager::Instance();
    const GameplayUI* hud = ui ? ui->gameplayUI.Get() : nullptr;
    const PreGameplayUI* panel = hud ? hud->preGameplayUI.Get() : nullptr;
    return panel ? panel->gameObject()->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

PowerUpgrade* UpgradesManager::powerUpgrade() const { return OnPreLevelPanel<PowerUpgrade>(); }
WallsUpgrade* UpgradesManager::wallsUpgrade() const { return OnPreLevelPanel<WallsUpgrade>(); }
PassiveGemsUpgrade* UpgradesManager::passiveGemsUpgrade() const { return OnPreLevelPanel<PassiveGemsUpgrade>(); }

}  // namespace game
