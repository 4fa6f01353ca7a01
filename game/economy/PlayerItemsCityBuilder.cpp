/*
 * The worn set is read afresh on every enable and each live model is set either way, so one left
 * showing from before is hidden once its id has gone from the list.
 */
#include "game/economy/PlayerItemsCityBuilder.h"

#include <algorithm>

#include "game/economy/ItemShop.h"

namespace game {

void PlayerItemsCityBuilder::OnEnable() {
    SceneSingleton::OnEnable();
    const ItemShop* shop = itemShopSource ? itemShopSource() : nullptr;
    // Without the shop nothing is known to be worn.
    equipedItems = shop ? shop->GetEquipedItems() : std::vector<ItemID>{};
    for (const Equipment& item : allItems)
        if (eng::GameObject* model = item.itemReference.Get())
            model->SetActive(std::find(equipedItems.begin(), equipedItems.end(), item.id) != equipedItems.end());
}

}  // namespace game
