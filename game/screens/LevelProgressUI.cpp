#include "game/screens/LevelProgressUI.h"

namespace game {

void LevelProgressUI::UpdateUI() {}

void LevelProgressUI::SwitchFromLevelDisplayToProgression(bool on) {
    if (eng::GameObject* bar = progression.Get()) bar->SetActive(on);
    if (eng::GameObject* level = levelDisplay.Get()) level->SetActive(!on);
}

}  // namespace game
