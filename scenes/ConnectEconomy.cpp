#include "scenes/ConnectEconomy.h"

#include "eng/scene/GameObject.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopV3.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/meta/GameController.h"
#include "game/screens/UIManager.h"

namespace scenes {

using namespace game;

void ConnectEconomy() {
    GameManager* flow = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!flow || !ui) return;
    // The treasure hunt's screen is hidden at build, so the hunt is found through it rather than as a singleton.
    if (eng::GameObject* panel = ui->miniGameUI.Get())
        if (auto* hunt = panel->GetComponent<GameController>())
            hunt->MiniGameCompleted.Add<&GameManager::OnMiniGameCompleted>(flow);
    if (auto* city = CityBuilderManager::Instance()) city->CityLeft.Add<&GameManager::QuitCityBuilder>(flow);

    if (SaveGameManager* saves = SaveGameManager::Instance()) {
        if (auto* heroes = HeroUnlocker::Instance()) heroes->HeroUnlocksToSave.Add<&SaveGameManager::SaveGame>(saves);
        // The shops are hidden at build: reached through the screens' registry.
        for (const eng::Handle<ItemShop>& shop : {ui->itemShopV1, ui->itemShopV2})
            if (ItemShop* s = shop.Get()) s->ItemUnlockedToSave.Add<&SaveGameManager::SaveGame>(saves);
        if (ItemShopV3* s = ui->itemShopV3.Get()) s->ItemUnlockedToSave.Add<&SaveGameManager::SaveGame>(saves);
    }
}

}  // namespace scenes
