#pragma once

#include <string>

#include "game/economy/ShopItem.h"

namespace game {

/// A tile of the third shop, laid out in the scene with its own item and picture; it ignores the item record it is
/// given and also shows the item's name while unlocked.
class ShopItemV2 : public ShopItem {
public:
    void InitItem(const Item& item, bool unlocked, int tabNumber) override;
    void SetUnlockedStatus(bool unlocked) override;

    std::string itemSprite;
    eng::Handle<eng::ui::Image> backgroundImage;
    bool xMas = false;
    eng::Handle<eng::GameObject> itemName;
};

}  // namespace game
