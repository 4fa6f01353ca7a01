#include "sdk/bridge/QuorlVantle.h"

#include "eng/World.h"

namespace sdk {

QuorlVantle& QuorlVantle::Bridge() { return eng::World::Current().Service<QuorlVantle>(); }

void QuorlVantle::TrackDesignEvent(const std::string& eventName, double value) {}

}  // namespace sdk
