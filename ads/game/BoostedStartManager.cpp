/*
 * Defines an Init that does nothing.
 */
#include "ads/game/BoostedStartManager.h"

namespace game {

void BoostedStartManager::Init() {}

}  // namespace game
