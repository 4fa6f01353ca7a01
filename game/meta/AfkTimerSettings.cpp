/*
 * Copies three remote values into a fresh settings struct at each call, converting both timer
 * values to float for it.
 */
#include "game/meta/AfkTimerSettings.h"

#include "game/services/PEXO.h"

namespace game {

meta::PlayerAFKParameters AfkTimerSettings() {
    meta::PlayerAFKParameters settings;
    settings.enabled = PEXO::AfkTimerEnabled();
    settings.afkTimer = static_cast<float>(PEXO::AfkTimer().Value());
    settings.isTimer = static_cast<float>(PEXO::AfkIsTimer().Value());
    return settings;
}

}  // namespace game
