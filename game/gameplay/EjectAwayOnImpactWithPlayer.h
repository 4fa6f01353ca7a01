#pragma once

#include "eng/math/Vector3.h"
#include "eng/physics/Collision.h"
#include "eng/scene/Component.h"

namespace game {

/// A loose object on the track that flies off to the side and up when the runner runs into it.
class EjectAwayOnImpactWithPlayer : public eng::Component {
public:
    /// Below this angle (degrees) between the runner's heading and the hit, the hit counts as straight on.
    static constexpr float kStraightOnDegrees = 0.5f;

    void OnEnable() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::CollisionEnter; }
    void OnCollisionEnter(const eng::Collision& collision) override;

    /// The sideways part of the throw for a runner heading `forward` that hit with `impulse` (both horizontal);
    /// straight-on hits throw to a random side.
    float SidewaysFor(eng::Vector3 forward, eng::Vector3 impulse) const;

    float upwardsForce = 10;
    float sidewaysForce = 5;
    float backwardForce = 5;
    bool hasCollidedWithPlayer = false;
};

}  // namespace game
