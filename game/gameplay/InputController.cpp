/*
 * Reads the first touch each frame and raises it as a scaled drag, followed by a tap event when
 * the touch begins or ends. OnStart supplies the scale and the midline that tells left from right.
 * `allowInputs` holds back drags only; taps are raised regardless.
 */
#include "game/gameplay/InputController.h"

#include "eng/app/Application.h"
#include "eng/core/Object.h"
#include "eng/input/Input.h"
#include "eng/scene/Facades.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

// The remote value's own default, for a scene without the snapshot.
constexpr double kDefaultSensitivityLevel = 1.1;

}  // namespace

void InputController::OnStart() {
    const int height = eng::Screen::height();
    // A multiplier of 1 on a height of 2000 gives 0.0005, so at level 1.1 a 1000-pixel drag comes
    // out as 0.55. A height of zero gives 0 instead of a division by zero.
    sensitivity = height > 0 ? sensitivityMultiplier / static_cast<float>(height) : 0.0f;
    middleOfScreen = static_cast<float>(eng::Screen::width() / 2);
}

void InputController::OnUpdate() {
    if (eng::Input::touchCount() == 0) {
        DragInputReceived(eng::Vector2{0, 0}, ScreenSide::None);
        return;
    }
    const eng::Touch touch = eng::Input::GetTouch(0);
    const ScreenSide side = touch.position.x < middleOfScreen ? ScreenSide::Left : ScreenSide::Right;
    DragInputReceived(touch.deltaPosition, side);
    if (touch.phase == eng::TouchPhase::Began)
        OnTapDown.Invoke(side);
    else if (touch.phase == eng::TouchPhase::Ended)
        OnTapUp.Invoke(side);
}

void InputController::DragInputReceived(eng::Vector2 dragAmount, ScreenSide side) {
    if (!allowInputs) return;
    double level = kDefaultSensitivityLevel;
    if (ABManager* ab = ABManager::Instance()) level = ab->SensitivityLevel();
    const float factor = sensitivity * static_cast<float>(level);
    OnDragInputReceived.Invoke(eng::Vector2{dragAmount.x * factor, dragAmount.y * factor}, side);
}

}  // namespace game
