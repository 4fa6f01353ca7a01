#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The jet boosters of the flying heroes: a copy of the shared booster effect on each leg anchor, and the loop
/// sound of flight. Switching them off blocks switching them on again for `kLockout` seconds. Boosters switched
/// off are hidden and shown again by the next activation; the copies are made hidden at the start, so a flight
/// creates nothing.
class BoosterEffects : public eng::Component {
public:
    static constexpr float kLockout = 0.1f;

    /// Creates the missing boosters on the anchors and starts the loop sound; nothing during the lockout.
    void ActivateBoosters();
    /// Stops the loop sound, destroys the boosters when both exist and starts the lockout.
    void DeactivateBoosters();

    /// Whether both boosters are on.
    bool IsActive() const { return leftBooster && rightBooster; }
    /// Activations that were not locked out.
    int Activations() const { return activations_; }

    eng::Handle<eng::GameObject> leftLeg;
    eng::Handle<eng::GameObject> rightLeg;
    eng::Handle<eng::GameObject> leftBooster;
    eng::Handle<eng::GameObject> rightBooster;
    bool shouldDestroy = false;

protected:
    void OnStart() override;

private:
    int activations_ = 0;
    eng::Handle<eng::GameObject> spareLeft_;
    eng::Handle<eng::GameObject> spareRight_;
};

}  // namespace game
