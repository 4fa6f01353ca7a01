#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// The scene light that turns with the track; squared up again at every reset of the runner.
class LightRotator : public kit::SceneSingleton<LightRotator> {
public:
    /// The light's world rotation := identity.
    void ResetRotation();
};

}  // namespace game
