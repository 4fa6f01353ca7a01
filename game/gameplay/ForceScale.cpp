/*
 * Gives the object the inverse of its parent's local scale per axis, so 2 becomes 0.5.
 */
#include "game/gameplay/ForceScale.h"

#include "eng/scene/Transform.h"

namespace game {

namespace {

// Zero yields 0 instead of a division by zero.
float Inverse(float scale) { return scale > 0 ? 1.0f / scale : 0.0f; }

}  // namespace

void ForceScale::OnUpdate() {
    eng::Transform* parent = transform()->parent();
    if (!parent) return;
    const eng::Vector3 s = parent->localScale();
    transform()->SetLocalScale({Inverse(s.x), Inverse(s.y), Inverse(s.z)});
}

}  // namespace game
