#pragma once

#include "eng/math/Vector2.h"
#include "eng/scene/Component.h"
#include "game/gameplay/ScreenSide.h"

namespace game {

/// Lets a drag turn a camera rig about the vertical, within a fixed range of yaw.
class CameraMove : public eng::Component {
public:
    /// Turns the rig by the drag's x.
    void HandleDragInput(eng::Vector2 inputVector, ScreenSide side);

    static constexpr float kDegreesPerDrag = -2.5f;
    static constexpr float kMinYaw = -107.0f;
    static constexpr float kMaxYaw = -73.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }
    void OnLateUpdate() override;
};

}  // namespace game
