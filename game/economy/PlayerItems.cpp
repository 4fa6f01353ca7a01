/*
 * Answers shop selections by switching the hero's item models, so that putting one on takes off
 * the others sharing its slot key. Taking an item off touches only its own entries.
 */
#include "game/economy/PlayerItems.h"

#include "game/economy/ItemShopBase.h"
#include "game/services/AnalyticsManager.h"

namespace game {

std::string_view ItemSlotKey(ItemID item) {
    const std::string_view name = ItemIDName(item);
    return name.size() > 4 ? name.substr(0, 3) : name;
}

void PlayerItems::Init() {
    ItemShopBase* shop = itemShopSource ? itemShopSource() : nullptr;
    if (!shop) return;
    // Once, even when asked again.
    shop->OnItemSelected.Remove<&PlayerItems::TriggerItem>(this);
    shop->OnItemSelected.Add<&PlayerItems::TriggerItem>(this);
}

void PlayerItems::TriggerItem(ItemID itemToUnlock, bool shouldTrigger) {
    const std::string_view slot = ItemSlotKey(itemToUnlock);
    for (const Equipment& item : allItems) {
        eng::GameObject* model = item.itemReference.Get();
        // The walk does not stop at a match: every entry with this id is switched, and each one
        // shown sends its own analytics event, even without a model.
        if (item.id == itemToUnlock) {
            if (model) model->SetActive(shouldTrigger);
            if (shouldTrigger)
                if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->ItemSelected(item.id);
        } else if (shouldTrigger && ItemSlotKey(item.id) == slot) {
            if (model) model->SetActive(false);
        }
    }
}

}  // namespace game
