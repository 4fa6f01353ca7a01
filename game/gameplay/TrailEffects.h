#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The speed trail of the dashing heroes.
class TrailEffects : public eng::Component {
public:
    void ActivateTrail() { active_ = true; }
    void DeactivateTrail() { active_ = false; }

    /// Whether the trail was last switched on.
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace game
