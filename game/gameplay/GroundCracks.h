#pragma once

#include <vector>

#include "eng/anim/AnimationEventReceiver.h"
#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Footprints in the ground under the runner's feet: each step plays a footstep and leaves a copy of the
/// `footprints` decal at the foot, with no parent and no rotation, for one second.
class GroundCracks : public kit::SceneSingleton<GroundCracks> {
public:
    static constexpr float kFootprintLife = 1.0f;

    GroundCracks() { footprints_.reserve(16); }

    /// A footprint under the left foot of the alternative model with `useAltModel`, else of the normal one.
    void TriggerLeftFootprints(bool useAltModel);
    /// The same under the right foot.
    void TriggerRightFootprints(bool useAltModel);
    /// A footstep and a footprint at `leg`'s world position; nothing without a leg.
    void SpawnDespawn(eng::GameObject* leg);
    /// Footprints on the ground now.
    int LiveFootprints() const;

    kit::ObjectTemplate footprints;
    eng::Handle<eng::GameObject> leftLeg;
    eng::Handle<eng::GameObject> rightLeg;
    eng::Handle<eng::GameObject> altLeftLeg;
    eng::Handle<eng::GameObject> altRightLeg;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    struct Footprint {
        eng::Handle<eng::GameObject> object;
        double removeAt = 0;
        bool live = false;
    };
    // Copies are kept hidden once their second is over and shown again for later steps, so steps in a run
    // create nothing once the first few have.
    std::vector<Footprint> footprints_;
};

/// Beside a walking model's animator: its clips' footprint events, each a footstep haptic and a footprint.
class CrackEvent : public eng::Component, public eng::AnimationEventReceiver {
public:
    CrackEvent();

    void TriggerLeftFootprints();
    void TriggerRightFootprints();

    /// The feet of the alternative model rather than the normal one's.
    bool useAlternativeModel = false;
};

}  // namespace game
