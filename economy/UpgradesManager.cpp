#include "economy/UpgradesManager.h"

#include "core/UIManager.h"
#include "economy/PassiveGemsUpgrade.h"
#include "economy/PowerUpgrade.h"
#include "economy/WallsUpgrade.h"
#include "screens/GameplayUI.h"
#include "screens/PreGameplayUI.h"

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
