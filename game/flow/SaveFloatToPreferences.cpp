/*
 * Copies each changed float into the preferences store, passing it on unaltered.
 */
#include "game/flow/SaveFloatToPreferences.h"

#include "eng/prefs/Prefs.h"

namespace game {

float SaveFloatToPreferences::OnValueChange(float newValue) {
    eng::Prefs::SetFloat(preferencesKey, newValue);
    return newValue;
}

}  // namespace game
