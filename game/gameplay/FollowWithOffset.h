#pragma once

#include "eng/core/Object.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Follows a target at a fixed offset each physics step, optionally smoothed, keeping its own starting rotation.
class FollowWithOffset : public eng::Component {
public:
    eng::Vector3 offset{};
    eng::Handle<eng::GameObject> target;
    bool setRotationModeToLocal = false;
    bool lerp = false;
    float lerpSpeed = 5;
    eng::Quaternion initialRotation = eng::Quaternion::Identity();

protected:
    void OnCreate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::FixedUpdate; }
    void OnFixedUpdate() override;
};

}  // namespace game
