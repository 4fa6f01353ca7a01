/*
 * Seeds a float from the preferences store, with the base class supplying the value for an absent
 * key.
 */
#include "game/flow/LoadFloatFromPreferences.h"

#include "eng/prefs/Prefs.h"

namespace game {

float LoadFloatFromPreferences::GetInitialValue() {
    if (!eng::Prefs::HasKey(preferencesKey)) return DefaultFloatInitialisation::GetInitialValue();
    return eng::Prefs::GetFloat(preferencesKey, DefaultFloatInitialisation::GetInitialValue());
}

}  // namespace game
