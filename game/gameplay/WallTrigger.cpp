/*
 * Switches the trigger back on at each enable; an unset handle is skipped.
 */
#include "game/gameplay/WallTrigger.h"

namespace game {

void WallTrigger::OnEnable() {
    if (eng::BoxCollider* trigger = wallTrigger.Get()) trigger->SetEnabled(true);
}

}  // namespace game
