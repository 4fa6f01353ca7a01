/*
 * Each call looks up the current world's service; nothing is cached.
 */
#include "sdk/bridge/QuorlVantle.h"

#include "eng/World.h"

namespace sdk {

QuorlBridge& QuorlVantle::Bridge() { return eng::World::Current().Service<QuorlBridge>(); }

}  // namespace sdk
