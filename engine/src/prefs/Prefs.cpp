/*
 * Forwards preference reads, writes, deletes and saves to the store of the current world. Nothing
 * is cached here: each call looks up World::Current() again, so it reaches whichever world is
 * current at that moment. Defaults are passed along too, leaving the store to decide when they
 * apply.
 */
#include "eng/prefs/Prefs.h"
#include "eng/World.h"
#include "eng/prefs/PrefsStore.h"

namespace eng {

int Prefs::GetInt(std::string_view key, int defaultValue) { return World::Current().Prefs().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return World::Current().Prefs().GetFloat(key, defaultValue);
}
// Returns an owning string, so the result doesn't depend on the lifetime of the views passed in.
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return World::Current().Prefs().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { World::Current().Prefs().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { World::Current().Prefs().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { World::Current().Prefs().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return World::Current().Prefs().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { World::Current().Prefs().DeleteKey(key); }
void Prefs::DeleteAll() { World::Current().Prefs().DeleteAll(); }
// The store tells the world each save's outcome (the trace record, the error line) once it is known.
bool Prefs::Save() { return World::Current().Prefs().Save(); }
void Prefs::WaitForSaves() { World::Current().Prefs().WaitForSaves(); }

}  // namespace eng
