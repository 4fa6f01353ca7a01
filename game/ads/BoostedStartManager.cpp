#include "game/ads/BoostedStartManager.h"

namespace game {

void BoostedStartManager::Init() {}

}  // namespace game
