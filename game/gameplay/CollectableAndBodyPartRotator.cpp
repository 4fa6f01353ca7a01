/*
 * Spins many pickups with a single tween. Init turns this object, and OnUpdate copies its rotation
 * to each registered object that is active, which keeps them all in phase. Inactive objects stay
 * registered and rejoin at the current angle.
 */
#include "game/gameplay/CollectableAndBodyPartRotator.h"

#include <algorithm>

#include "eng/tween/Tweens.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

constexpr float kTurnSeconds = 2.5f;

}  // namespace

void CollectableAndBodyPartRotator::Init() {
    // The running tween is killed first, as a second additive one would stack its turn on top.
    eng::Tweens::Kill(gameObject());
    // One loop adds 360 degrees in 2.5 s, or 144 degrees per second, and ends where it began, so
    // the restart shows no jump.
    eng::Tweens::Rotate(transform(), {0, 360, 0}, kTurnSeconds, eng::RotateMode::LocalAxisAdd)
        .SetLoops(-1, eng::LoopType::Restart);
}

void CollectableAndBodyPartRotator::AddObjectAndStartRotation(eng::GameObject* object) {
    if (!object) return;
    const bool known = std::any_of(objectsToRotate.begin(), objectsToRotate.end(),
                                   [object](const auto& entry) { return entry.Get() == object; });
    if (!known) objectsToRotate.emplace_back(object);
}

void CollectableAndBodyPartRotator::ResetObjectsToRotate() { objectsToRotate.clear(); }

void CollectableAndBodyPartRotator::OnUpdate() {
    const ABManager* ab = ABManager::Instance();
    if ((ab && ab->MoreObviousGameplay()) || objectsToRotate.empty()) return;
    const eng::Quaternion spin = transform()->rotation();
    for (size_t i = 0; i < objectsToRotate.size(); ++i) {
        eng::GameObject* object = objectsToRotate[i].Get();
        if (!object) {
            // The rest of the pass waits for the next frame, as the list has just changed under it.
            objectsToRotate.erase(objectsToRotate.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (object->activeInHierarchy()) object->transform()->SetRotation(spin);
    }
}

}  // namespace game
