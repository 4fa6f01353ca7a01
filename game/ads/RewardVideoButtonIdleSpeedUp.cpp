/*
 * Ends the idle room's wait after a watched video and resets the room's enemy.
 */
#include "game/ads/RewardVideoButtonIdleSpeedUp.h"

#include "game/meta/IdleRoomWithAnimations.h"
#include "meta/idleroom/IdleRoom.h"

namespace game {

void RewardVideoButtonIdleSpeedUp::OnRVCompleted(bool success) {
    if (!success) return;
    if (meta::IdleRoom* room = idleRoom.Get()) {
        room->ClaimTimeOver();
        // The handle holds the base room type; for a room of another type the cast gives null and
        // the reset is skipped.
        if (auto* game = dynamic_cast<IdleRoomWithAnimations*>(room))
            if (IdleEnemyBehaviour* enemy = game->enemy.Get()) enemy->ResetEnemy();
    }
    Pop(true);
}

}  // namespace game
