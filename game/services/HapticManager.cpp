/*
 * Passes a preset on to the haptics service only while `hapticOn` holds.
 */
#include "game/services/HapticManager.h"

namespace game {

void HapticManager::TriggerHaptic(HapticType hapticType) {
    if (hapticOn) eng::Haptics::Play(hapticType);
}

}  // namespace game
