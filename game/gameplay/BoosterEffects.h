#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The jet boosters of the flying heroes.
class BoosterEffects : public eng::Component {
public:
    void ActivateBoosters();
    void DeactivateBoosters();

    /// Whether the boosters were last switched on.
    bool IsActive() const { return active_; }
    int Activations() const { return activations_; }

private:
    bool active_ = false;
    int activations_ = 0;
};

}  // namespace game
