/*
 * Mirrors the tabbed shop's selection events on the preview model: one method subscribes, the
 * other switches matching objects; other items of the slot are left as they are.
 */
#include "game/economy/ModelItems.h"

#include "game/economy/ItemShop.h"

namespace game {

void ModelItems::Init() {
    ItemShop* shop = ItemShop::instance.Get();
    if (!shop) return;
    shop->OnItemSelected.Remove<&ModelItems::TriggerModelItem>(this);
    shop->OnItemSelected.Add<&ModelItems::TriggerModelItem>(this);
}

void ModelItems::TriggerModelItem(ItemID id, bool show) {
    for (const Equipment& item : allItems)
        if (item.id == id)
            if (eng::GameObject* model = item.itemReference.Get()) model->SetActive(show);
}

}  // namespace game
