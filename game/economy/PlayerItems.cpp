#include "game/economy/PlayerItems.h"

namespace game {

void PlayerItems::Init() {}

void PlayerItems::TriggerItem(ItemID itemToUnlock, bool shouldTrigger) {
    for (const Equipment& item : allItems)
        if (item.id == itemToUnlock)
            if (eng::GameObject* model = item.itemReference.Get()) model->SetActive(shouldTrigger);
}

}  // namespace game
