/*
 * Tilts the model around its y axis while the runner is steered and eases it upright otherwise.
 * Drag input only stores a speed, and the physics step turns that speed into a target angle and
 * moves part of the way there.
 */
#include "game/gameplay/PlayerRotator.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Time.h"
#include "eng/math/Quaternion.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"

namespace game {

// With the switch off, the component disables itself before subscribing, so no drag reaches it.
void PlayerRotator::OnStart() {
    ABManager* ab = ABManager::Instance();
    if (!ab || !ab->HeroRotation()) {
        SetEnabled(false);
        return;
    }
    if (InputController* input = InputController::Instance())
        input->OnDragInputReceived.Add<&PlayerRotator::HandleDragInput>(this);
}

void PlayerRotator::OnDestroy() {
    // At a scene's teardown the input controller may be gone first, and then there is nothing to leave.
    if (InputController* input = InputController::InstanceIfPresent())
        input->OnDragInputReceived.Remove<&PlayerRotator::HandleDragInput>(this);
}

void PlayerRotator::HandleDragInput(eng::Vector2 inputVector, ScreenSide /*side*/) { inputDragSpeed = inputVector.x; }

void PlayerRotator::OnFixedUpdate() {
    eng::GameObject* leaning = model.Get();
    GameConfiguration* config = GameConfiguration::Instance();
    if (!leaning || !config) return;
    Player* runner = gameObject()->GetComponent<Player>();
    PlayerInput* input = gameObject()->GetComponent<PlayerInput>();
    const bool steering = input && input->shouldMoveSideways;
    eng::Transform* t = leaning->transform();
    const float step = eng::Time::FixedDeltaTime();
    // Speeds up to 0.05 count as no steering, so a nearly still finger lets the model straighten.
    if (std::fabs(inputDragSpeed) > 0.05f && steering) {
        maxRotation = runner && runner->isHero ? config->maxRotationTransformed : config->maxRotation;
        const eng::Vector3 angles = t->localEulerAngles();
        // With a multiplier of 10 and a limit of 20, a drag speed of 1.5 leans 15 degrees, and a
        // speed of 3 stops at 20 instead of 30.
        const float lean = std::clamp(config->rotationMultiply * inputDragSpeed, -maxRotation, maxRotation);
        // Covers a fraction of the remaining angle: an adjustment speed of 10 and a 0.02 s step
        // give 0.2 per step, so the lean slows as it nears the target.
        t->SetLocalRotation(eng::Quaternion::Lerp(t->localRotation(), eng::Quaternion::Euler(angles.x, lean, angles.z),
                                                  config->rotationAdjustmentSpeed * step));
    } else {
        // Straightens at a third of the leaning rate, and toward no rotation at all, so x and z
        // return to zero too.
        t->SetLocalRotation(eng::Quaternion::Lerp(t->localRotation(), eng::Quaternion::Identity(),
                                                  config->rotationAdjustmentSpeed / 3.0f * step));
    }
}

}  // namespace game
