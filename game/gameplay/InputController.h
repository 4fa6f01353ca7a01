#pragma once

#include "eng/core/Event.h"
#include "eng/math/Vector2.h"
#include "game/gameplay/ScreenSide.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Turns the first touch into a drag every frame, scaled so that one screen height of drag is about the
/// sensitivity level.
class InputController : public kit::SceneSingleton<InputController> {
public:
    void EnableInputs() { allowInputs = true; }
    void DisableInputs() { allowInputs = false; }
    /// Scales `dragAmount` and raises `OnDragInputReceived`, while inputs are allowed.
    void DragInputReceived(eng::Vector2 dragAmount, ScreenSide side);

    float sensitivityMultiplier = 1;
    float sensitivity = 0;
    eng::Event<InputController, eng::Vector2, ScreenSide> OnDragInputReceived;
    eng::Event<InputController, ScreenSide> OnTapDown;
    eng::Event<InputController, ScreenSide> OnTapUp;
    bool allowInputs = false;
    float middleOfScreen = 0;

protected:
    void OnStart() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
};

}  // namespace game
