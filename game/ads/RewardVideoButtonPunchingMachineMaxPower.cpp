/*
 * Restarts the punching machine's hit at full power after a watched video, or does nothing when no
 * machine is set.
 */
#include "game/ads/RewardVideoButtonPunchingMachineMaxPower.h"

#include "game/gameplay/PunchingMachine.h"

namespace game {

void RewardVideoButtonPunchingMachineMaxPower::OnRVCompleted(bool success) {
    if (!success) return;
    if (PunchingMachine* machine = PunchingMachine::instance.Get()) machine->RestartHitWithMaxPower();
}

}  // namespace game
