#include "game/economy/PlayerItemsCityBuilder.h"

#include <algorithm>

#include "game/economy/ItemShop.h"
#include "game/screens/UIManager.h"

namespace game {

void PlayerItemsCityBuilder::OnEnable() {
    SceneSingleton::OnEnable();
    const UIManager* ui = UIManager::InstanceIfPresent();
    const ItemShop* shop = ui ? ui->itemShop.Get() : nullptr;
    // Without the shop nothing is known to be worn.
    equipedItems = shop ? shop->GetEquipedItems() : std::vector<ItemID>{};
    for (const Equipment& item : allItems)
        if (eng::GameObject* model = item.itemReference.Get())
            model->SetActive(std::find(equipedItems.begin(), equipedItems.end(), item.id) != equipedItems.end());
}

}  // namespace game
