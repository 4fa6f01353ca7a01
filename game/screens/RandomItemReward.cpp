/*
 * Offers one shop item per level on a panel, then either grants it or takes it off the runner, and
 * hands control back to the success screen. `randomItem` is the state everything shares:
 * `GenerateRandomItem` sets it, and the unlock, close and lookup paths read it, with None meaning
 * there is nothing to give or remove. Drawing and granting go through the tabbed shop, while the
 * worn flags are changed in the live shop's `unlockedItems`. Each way out hides the panel first
 * and then continues the success screen, even when there was no item.
 */
#include "game/screens/RandomItemReward.h"

#include <string>

#include "game/economy/AchievementManager.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/ShopItem.h"
#include "game/screens/LevelEndPanels.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"

namespace game {

namespace {

// The live shop, whose unlocked lists the saved game reads.
ItemShopBase* LiveShop() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->LiveShop() : nullptr;
}

// The tabbed shop draws and grants the level-end item; it hands both to the third shop while that one is live.
ItemShop* TabbedShop() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->CurrentItemShop() : nullptr;
}

ItemID ShopRandomItem() {
    ItemShop* shop = TabbedShop();
    const ShopItem* tile = shop ? shop->GetRandomItem() : nullptr;
    return tile ? tile->id : ItemID::None;
}

// The grant saves the game with the item and sends its analytics.
void ShopUnlockBonusItem(ItemID id) {
    if (ItemShop* shop = TabbedShop()) shop->UnlockBonusItem(id);
}

void ContinueSuccessScreen() {
    UIManager* ui = UIManager::Instance();
    if (LevelSuccessUI* screen = ui ? ui->refs.levelSuccessUI.Get() : nullptr) screen->ContinueOnClick();
}

void ShowButton(const eng::Handle<eng::ui::Button>& button, bool shown) {
    if (const eng::ui::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

// The base runs first, and this component may no longer be alive after it; a dead one must not put
// its handlers on the buttons. The unlock button gets no handler here, because its video calls
// `UnlockItemAfterRV`.
void RandomItemReward::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    if (eng::ui::Button* b = continueButton.Get()) b->onClick.Add<&RandomItemReward::ContinueOnClick>(this);
    if (eng::ui::Button* b = noThanksButton.Get()) b->onClick.Add<&RandomItemReward::CloseOnClick>(this);
}

void RandomItemReward::ResetRandomItem() { randomItem = ItemID::None; }

// Searches `allItems` in order and returns the first live tile with the id. Handles whose tile is
// gone are skipped, so null can also mean that the tile no longer exists.
ShopItem* RandomItemReward::RandomItemTile() const {
    if (randomItem == ItemID::None) return nullptr;
    const ItemShopBase* shop = LiveShop();
    if (!shop) return nullptr;
    for (const eng::Handle<ShopItem>& handle : shop->allItems)
        if (ShopItem* tile = handle.Get(); tile && tile->id == randomItem) return tile;
    return nullptr;
}

void RandomItemReward::GenerateRandomItem() {
    randomItem = ShopRandomItem();
    // With no draw the image keeps its previous sprite, so callers check `RandomItem` before they
    // show the offer.
    if (randomItem == ItemID::None) return;
    if (eng::ui::Image* image = itemImage.Get()) image->sprite = std::string(ItemIDName(randomItem));
}

void RandomItemReward::ShowPanel(bool shown) { level_end_panels::Show(panel, shown); }

void RandomItemReward::TriggerButtons(bool on) {
    if (on)
        if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(std::string(kPlacement));
    ShowButton(unlockButton, on);
    ShowButton(noThanksButton, on);
    ShowButton(continueButton, !on);
}

void RandomItemReward::UnlockItem() {
    if (randomItem == ItemID::None) return;
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("UnlkItm", 1);
    // The grant comes before the loop below, which can only mark an entry that is already in
    // `unlockedItems`.
    ShopUnlockBonusItem(randomItem);
    DeactivateItemsInGroup();
    // The item's own equip toggle goes on: it is worn from now on.
    if (ItemShopBase* shop = LiveShop())
        for (UnlockedItem& tile : shop->unlockedItems)
            if (tile.id == randomItem) tile.isActive = true;
    // The menu's item-shop badge tells the player where the new item is.
    if (const UIManager* ui = UIManager::Instance())
        if (MainMenuUI* menu = ui->CurrentMainMenu()) menu->TriggerItemShopNotif(true);
}

// The match is by slot alone, so the offered item's own entry is cleared as well. `UnlockItem`
// therefore calls this before it sets that entry active; in the reverse order the new item would
// end up not worn.
void RandomItemReward::DeactivateItemsInGroup() {
    if (randomItem == ItemID::None) return;
    ItemShopBase* shop = LiveShop();
    if (!shop) return;
    const std::string_view slot = ItemSlotKey(randomItem);
    for (UnlockedItem& tile : shop->unlockedItems)
        if (ItemSlotKey(tile.id) == slot) tile.isActive = false;
}

void RandomItemReward::UnlockItemAfterRV() {
    UnlockItem();
    ShowPanel(false);
    ContinueSuccessScreen();
}

void RandomItemReward::CloseOnClick() {
    DeactivateItemsInGroup();
    if (randomItem != ItemID::None)
        if (PlayerItems* items = PlayerItems::Instance()) items->TriggerItem(randomItem, false);
    ShowPanel(false);
    ContinueSuccessScreen();
}

void RandomItemReward::ContinueOnClick() {
    ShowPanel(false);
    ContinueSuccessScreen();
}

}  // namespace game
