/*
 * Without a target the object keeps its rotation; later movement is not followed.
 */
#include "game/gameplay/NpcLookAt.h"

#include "eng/scene/Transform.h"

namespace game {

void NpcLookAt::OnStart() {
    if (const eng::GameObject* looked = target.Get()) transform()->LookAt(looked->transform()->position());
}

}  // namespace game
