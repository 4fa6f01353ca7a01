/*
 * Both steps have empty bodies, so calling them changes no state.
 */
#include "economy/HeroUnlocker.h"

namespace game {

void HeroUnlocker::Init() {}

void HeroUnlocker::CheckAndUnlockHero() {}

}  // namespace game
