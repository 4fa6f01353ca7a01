#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"

namespace game {

/// A launcher beside the road that, once the runner is in range, sends a rocket towards it along its forward
/// axis: the rocket mirrors the runner on the far side of the launcher, so the two meet at the launcher.
class RocketLauncer : public eng::Component {
public:
    /// The rocket exists while the runner is within this window of the launcher (metres along its forward axis).
    static constexpr float kFireNear = 1.0f;
    static constexpr float kFireFar = 50.0f;
    static constexpr float kRemoveBehind = -10.0f;
    static constexpr float kRocketHeight = 0.5f;

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnStart() override;
    void OnUpdate() override;

    /// The chance (0 to 1) that the launcher stays in a level.
    float spawnChance = 1.0f;
    kit::ObjectTemplate rocket;
    /// The runner's offset along the launcher's forward axis, and the rocket in flight.
    float distance = 0;
    eng::Handle<eng::GameObject> currentRocket;
};

}  // namespace game
