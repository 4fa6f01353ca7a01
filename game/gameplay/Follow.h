#pragma once

#include "eng/core/Object.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Keeps the object at its starting distance from a target, every frame.
class Follow : public eng::Component {
public:
    eng::Handle<eng::GameObject> objectToFollow;
    eng::Vector3 offset{};

protected:
    void OnCreate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
};

}  // namespace game
