#pragma once

#include "eng/scene/GameObject.h"
#include "game/economy/ShopToggle.h"

namespace game {

/// On a tile of the third shop: an equipped item's toggle cannot be pressed off, and its marker shows while it is on.
class ToggleInteractions : public eng::Component {
public:
    /// A locked tile: its toggle is not interactable and the marker is hidden.
    void NotUnlockedToggle();
    /// Bound to every change of the toggle.
    void UpdateToggle(bool isOn);

    eng::Handle<ShopToggle> btnToggle;
    eng::Handle<eng::GameObject> selectedGo;
};

}  // namespace game
