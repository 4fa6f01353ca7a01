#include "game/gameplay/PlayerFinishTap.h"

namespace game {

void PlayerFinishTap::StartTap() {
    wallNumber = 0;
    isCharging = true;
}

}  // namespace game
