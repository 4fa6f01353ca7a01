#include "game/economy/ShopItemV2.h"

namespace game {

void ShopItemV2::InitItem(const Item& /*item*/, bool unlocked, int tabNumber) {
    if (eng::GameObject* overlay = xMasOverlay.Get()) overlay->SetActive(xMas);
    if (eng::ui::Image* image = itemUnlockedImage.Get()) image->sprite = itemSprite;
    if (eng::ui::Image* image = itemLockedImage.Get()) image->sprite = itemSprite;
    // The tile's own data, so that readers of `Data` see what the scene set.
    SetData(Item{id, itemSprite, xMas});
    tabIndex = tabNumber;
    isUnlocked = unlocked;
    SetUnlockedStatus(unlocked);
}

void ShopItemV2::SetUnlockedStatus(bool unlocked) {
    ShopItem::SetUnlockedStatus(unlocked);
    if (eng::GameObject* name = itemName.Get()) name->SetActive(unlocked);
}

}  // namespace game
