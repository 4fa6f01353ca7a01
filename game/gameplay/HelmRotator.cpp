#include "game/gameplay/HelmRotator.h"

#include "eng/scene/GameObject.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"

namespace game {

void HelmRotator::OnLateUpdate() {
    // Asking for a missing singleton logs; once flags the scene, every frame would flood the log.
    if (rotatorMissing_ && !CollectableAndBodyPartRotator::Exists()) return;
    CollectableAndBodyPartRotator* rotator = CollectableAndBodyPartRotator::Instance();
    if (!rotator) {
        rotatorMissing_ = true;
        return;
    }
    rotatorMissing_ = false;
    transform()->SetRotation(rotator->transform()->rotation());
}

}  // namespace game
