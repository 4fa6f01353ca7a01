#pragma once

#include "eng/core/Object.h"
#include "eng/math/Vector2.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/ScreenSide.h"

namespace game {

/// Leans the hero model into the steering, when the remote switch allows it.
class PlayerRotator : public eng::Component {
public:
    /// Stores the drag's x for the next physics steps.
    void HandleDragInput(eng::Vector2 inputVector, ScreenSide side);

    eng::Handle<eng::GameObject> model;
    float inputDragSpeed = 0;
    float maxRotation = 0;

protected:
    void OnStart() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::FixedUpdate; }
    void OnFixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
