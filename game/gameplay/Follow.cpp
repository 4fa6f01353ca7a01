/*
 * Adds the world position held at creation to the target's position each frame.
 */
#include "game/gameplay/Follow.h"

namespace game {

void Follow::OnCreate() { offset = transform()->position(); }

void Follow::OnUpdate() {
    if (eng::GameObject* target = objectToFollow.Get())
        transform()->SetPosition(target->transform()->position() + offset);
}

}  // namespace game
