/*
 * Places copies of a platform template in the world; Spawn also returns null when the template
 * yields no object, so callers must check.
 */
#include "game/gameplay/Spawnable.h"

#include "eng/math/Quaternion.h"
#include "eng/scene/Transform.h"

namespace game::spawner {

eng::GameObject* Platform::Spawn(eng::Vector3 position) const {
    if (!platformTemplate) return nullptr;
    eng::GameObject* copy = platformTemplate();
    if (!copy) return nullptr;
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(eng::Quaternion::Identity());
    return copy;
}

}  // namespace game::spawner
