#pragma once

#include "eng/core/Object.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "game/gameplay/ScreenSide.h"

namespace game {

class Player;

/// The runner's motion from the drags, the road clamp and the taps of a level (start, charge, fights).
class PlayerInput : public eng::Component {
public:
    /// Sets `IsEnabled`.
    void ToggleInput(bool on) { IsEnabled = on; }
    /// The drag handler: the velocity the next physics steps apply.
    void HandleDragInput(eng::Vector2 inputVector, ScreenSide side);
    /// Keeps the runner between the road's edges around the current axis.
    void EnforceRBLimit();

    /// The minimum spacing, in game seconds, of fight and mid-level boss taps.
    static constexpr float kFightTapSpacing = 0.3f;

    bool IsEnabled = true;
    eng::Handle<Player> player;
    bool shouldMoveSideways = true;
    eng::Vector3 movementVelocity{};
    bool waitForTap = true;
    float lastClickTime = -999;

protected:
    void OnCreate() override;
    void OnStart() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::FixedUpdate | FrameCallbacks::Update; }
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void HandleTap();
    void HandleChargeTap();
};

}  // namespace game
