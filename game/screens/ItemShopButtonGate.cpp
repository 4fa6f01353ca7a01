/*
 * Index 3 hides the button and 4 shows it, checked at each enable; without a LevelManager it
 * hides.
 */
#include "game/screens/ItemShopButtonGate.h"

#include "game/gameplay/LevelManager.h"

namespace game {

void ItemShopButtonGate::OnEnable() {
    const LevelManager* levels = LevelManager::Instance();
    if (eng::GameObject* button = itemShopButton.Get())
        button->SetActive(levels && levels->CurrentLevelIndex() >= kFirstLevelIndex);
}

}  // namespace game
