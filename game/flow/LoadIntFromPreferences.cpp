/*
 * Seeds an integer from the preferences store, with the base class supplying the value for an
 * absent key.
 */
#include "game/flow/LoadIntFromPreferences.h"

#include "eng/prefs/Prefs.h"

namespace game {

int32_t LoadIntFromPreferences::GetInitialValue() {
    if (!eng::Prefs::HasKey(preferencesKey)) return DefaultIntInitialisation::GetInitialValue();
    return eng::Prefs::GetInt(preferencesKey, DefaultIntInitialisation::GetInitialValue());
}

}  // namespace game
