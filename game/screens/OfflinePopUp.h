#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The popup that offers the gems earned while the player was away.
class OfflinePopUp : public eng::Component {
public:
    /// Shows the popup with the amount earned.
    void Display(float amount);

    float amountEarned = 0;
};

}  // namespace game
