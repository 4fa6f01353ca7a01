#include "game/ads/RewardVideoButtonIdleSpeedUp.h"

#include "meta/idleroom/IdleRoom.h"

namespace game {

void RewardVideoButtonIdleSpeedUp::OnRVCompleted(bool success) {
    if (!success) return;
    if (meta::IdleRoom* room = idleRoom.Get()) room->ClaimTimeOver();
    Pop(true);
}

}  // namespace game
