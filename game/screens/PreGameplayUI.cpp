#include "game/screens/PreGameplayUI.h"

namespace game {

void PreGameplayUI::TriggerButtons(bool on) {
    if (eng::GameObject* group = buttons.Get()) group->SetActive(on);
}

}  // namespace game
