#include "game/screens/PreGameplayUI.h"

namespace game {

void PreGameplayUI::Initialize() {}

void PreGameplayUI::TriggerButtons(bool on) {
    showButtons = on;
    if (eng::GameObject* group = upgradesParent.Get()) group->SetActive(on);
    if (eng::GameObject* button = unlockFullHeroButton.Get()) button->SetActive(on);
}

void PreGameplayUI::TriggerPreGameplayUI(bool /*on*/) {}

void PreGameplayUI::UnlockAllArmorForLevelOnClick() {}

void PreGameplayUI::OnRVCompleted(bool /*success*/) {}

}  // namespace game
