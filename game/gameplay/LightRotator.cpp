/*
 * Overwrites the light's rotation outright, whatever turn it had gathered.
 */
#include "game/gameplay/LightRotator.h"

#include "eng/scene/Transform.h"

namespace game {

void LightRotator::ResetRotation() { transform()->SetRotation(eng::Quaternion::Identity()); }

}  // namespace game
