/*
 * Clamps the stored key count: 5 becomes 3, and -1 becomes 0.
 */
#include "economy/PlayerKeys.h"

#include <algorithm>

namespace game {

void PlayerKeys::SetCollectedKeys(int keys) { collectedKeys_ = std::clamp(keys, 0, 3); }

}  // namespace game
