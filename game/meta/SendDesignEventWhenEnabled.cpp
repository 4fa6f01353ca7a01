/*
 * Reports one fixed design event, with value 0, on each enable.
 */
#include "game/meta/SendDesignEventWhenEnabled.h"

#include "sdk/bridge/QuorlVantle.h"

namespace game {

void SendDesignEventWhenEnabled::OnEnable() { sdk::QuorlVantle::Bridge().TrackDesignEvent(kEventName, 0); }

}  // namespace game
