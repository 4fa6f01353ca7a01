#include "game/gameplay/CameraMove.h"

#include <algorithm>

#include "eng/math/Quaternion.h"
#include "eng/scene/Transform.h"
#include "game/gameplay/InputController.h"

namespace game {

void CameraMove::OnEnable() {
    if (InputController* input = InputController::Instance())
        input->OnDragInputReceived.Add<&CameraMove::HandleDragInput>(this);
}

void CameraMove::OnDisable() {
    // At a scene's teardown the input controller may be gone first, and then there is nothing to leave.
    if (InputController* input = InputController::InstanceIfPresent())
        input->OnDragInputReceived.Remove<&CameraMove::HandleDragInput>(this);
}

void CameraMove::HandleDragInput(eng::Vector2 inputVector, ScreenSide /*side*/) {
    const eng::Quaternion turn = eng::Quaternion::AngleAxis(kDegreesPerDrag * inputVector.x, eng::Vector3::Up());
    transform()->SetRotation(turn * transform()->rotation());
}

void CameraMove::OnLateUpdate() {
    eng::Vector3 angles = transform()->eulerAngles();
    float yaw = angles.y > 180.0f ? angles.y - 360.0f : angles.y;
    angles.y = std::clamp(yaw, kMinYaw, kMaxYaw);
    transform()->SetEulerAngles(angles);
}

}  // namespace game
