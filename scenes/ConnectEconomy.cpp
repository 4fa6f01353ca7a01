#include "scenes/ConnectEconomy.h"

#include "eng/scene/GameObject.h"
#include "game/economy/DailyRotationsManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/PlayerKeys.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/meta/GameController.h"
#include "game/screens/AltUIAndUpgrade.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIRandomItemUnlock.h"

namespace scenes {

using namespace game;

namespace {

eng::GameObject* ScreensCanvas() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->Canvas() : nullptr;
}

// The level bar in use (the menu picks the plain or the reworked one).
const LevelProgressUI* LevelBar() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->CurrentLevelProgress() : nullptr;
}

// Back from a shop: the menu and its level bar show again, and the live shop (the one open) closes.
void CloseOnBack(ItemShopBase* shop) {
    if (!shop) return;
    shop->BackPressed.Add(shop, [] {
        if (UIManager* screens = UIManager::Instance()) {
            if (MainMenuUI* menu = screens->CurrentMainMenu()) menu->gameObject()->SetActive(true);
            screens->ToggleLevelProgressUI(true);
            screens->ToggleItemShop(false);
        }
    });
}

ItemShopBase* LiveShop() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->LiveShop() : nullptr;
}

}  // namespace

ItemShop* LiveItemShop() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->CurrentItemShop() : nullptr;
}

int SelectedHeroCardLevel() {
    const AltUIAndUpgrade* panel = AltUIAndUpgrade::instance.Get();
    const HeroUIModule* card = panel ? panel->currentCharacterSelected.Get() : nullptr;
    return card ? card->CurrentHeroLevel() : 0;
}

void ConnectEconomy() {
    GameManager* flow = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!flow || !ui) return;
    // The treasure hunt's screen is hidden at build, so the hunt is found through it rather than as a singleton.
    if (eng::GameObject* panel = ui->refs.miniGameUI.Get())
        if (auto* hunt = panel->GetComponent<GameController>())
            hunt->MiniGameCompleted.Add<&GameManager::OnMiniGameCompleted>(flow);
    if (auto* city = CityBuilderManager::Instance()) city->CityLeft.Add<&GameManager::QuitCityBuilder>(flow);

    // The shops are hidden at build: reached through the screens' registry.
    CloseOnBack(ui->refs.itemShopV1.Get());
    CloseOnBack(ui->refs.itemShopV2.Get());
    CloseOnBack(ui->refs.itemShopV3.Get());

    if (SaveGameManager* saves = SaveGameManager::Instance()) {
        if (auto* heroes = HeroUnlocker::Instance()) heroes->HeroUnlocksToSave.Add<&SaveGameManager::SaveGame>(saves);
        for (const eng::Handle<ItemShop>& shop : {ui->refs.itemShopV1, ui->refs.itemShopV2})
            if (ItemShop* s = shop.Get()) s->ItemUnlockedToSave.Add<&SaveGameManager::SaveGame>(saves);
        if (ItemShopV3* s = ui->refs.itemShopV3.Get()) s->ItemUnlockedToSave.Add<&SaveGameManager::SaveGame>(saves);
    }

    if (auto* upgrades = UpgradesManager::Instance())
        if (WallsUpgrade* walls = upgrades->wallsUpgrade()) walls->selectedHeroLevelSource = SelectedHeroCardLevel;

    // The shop's daily rotation grants its random item through the shop in use and shows it on the new-item screen.
    if (ItemShop* tabbed = ui->refs.itemShopV2.Get())
        if (auto* rotations = tabbed->gameObject()->GetComponentInChildren<DailyRotationsManager>(true)) {
            rotations->itemShopSource = LiveItemShop;
            rotations->grantedItemScreen = [](ShopItem* tile) {
                const UIManager* screens = UIManager::Instance();
                eng::GameObject* object = screens ? screens->refs.newItemScreen.Get() : nullptr;
                return UIRandomItemUnlock::ShowUntilClosed(
                    object ? object->GetComponent<UIRandomItemUnlock>() : nullptr, tile);
            };
        }

    if (auto* items = PlayerItems::Instance()) {
        items->itemShopSource = LiveShop;
    }

    // The wallets' icons fly on the screens' canvas to the level bar's counters.
    if (auto* wallet = PlayerCurrency::Instance()) {
        wallet->canvasSource = ScreensCanvas;
        wallet->gemCounterSource = [] {
            const LevelProgressUI* bar = LevelBar();
            return bar ? bar->currencyImage.Get() : nullptr;
        };
    }
    if (auto* keys = PlayerKeys::Instance()) {
        keys->canvasSource = ScreensCanvas;
        keys->keysHolderSource = [] {
            const LevelProgressUI* bar = LevelBar();
            return bar ? bar->keysHolder.Get() : nullptr;
        };
    }
}

}  // namespace scenes
