/*
 * Sets a tile's toggle and marker together: a locked tile loses both, while for an unlocked one
 * the toggle is pressable exactly when the marker is hidden.
 */
#include "game/economy/ToggleInteractions.h"

namespace game {

void ToggleInteractions::NotUnlockedToggle() {
    if (ShopToggle* toggle = btnToggle.Get()) toggle->interactable = false;
    if (eng::GameObject* marker = selectedGo.Get()) marker->SetActive(false);
}

void ToggleInteractions::UpdateToggle(bool isOn) {
    if (ShopToggle* toggle = btnToggle.Get()) toggle->interactable = !isOn;
    if (eng::GameObject* marker = selectedGo.Get()) marker->SetActive(isOn);
}

}  // namespace game
