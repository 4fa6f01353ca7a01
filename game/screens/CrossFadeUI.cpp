#include "game/screens/CrossFadeUI.h"

namespace game {

void CrossFadeUI::RevealScene() {
    if (eng::GameObject* cover = fade.Get()) cover->SetActive(false);
}

void CrossFadeUI::HideScene() {
    if (eng::GameObject* cover = fade.Get()) cover->SetActive(true);
}

}  // namespace game
