/*
 * Copies each changed integer into the preferences store, passing it on unaltered.
 */
#include "game/flow/SaveIntToPreferences.h"

#include "eng/prefs/Prefs.h"

namespace game {

int32_t SaveIntToPreferences::OnValueChange(int32_t newValue) {
    eng::Prefs::SetInt(preferencesKey, newValue);
    return newValue;
}

}  // namespace game
