/*
 * Expands the QUORL_PEXO_KEYS list twice, once into an accessor per key and once into the
 * catalogue table, so both stay in step with the list. Each accessor goes through Collection,
 * which picks the database collection for the key's value type.
 */
#include "game/flow/PEXO.h"

#include "sdk/variables/Config.h"

namespace game {

namespace {

using namespace pexo;

// Has no general body, so a key whose type lacks a specialisation below fails to build.
template <class T>
Orbane::PexoCollection<T>& Collection();
template <>
Orbane::PexoCollection<bool>& Collection<bool>() {
    return Orbane::Config::PexoDatabase().Booleans;
}
template <>
Orbane::PexoCollection<int32_t>& Collection<int32_t>() {
    return Orbane::Config::PexoDatabase().Ints;
}
template <>
Orbane::PexoCollection<double>& Collection<double>() {
    return Orbane::Config::PexoDatabase().Doubles;
}
template <>
Orbane::PexoCollection<std::string>& Collection<std::string>() {
    return Orbane::Config::PexoDatabase().Strings;
}

}  // namespace

#define QUORL_PEXO_DEFINE(type, key, value, property, ...)                   \
    Orbane::Observable<pexo::type>& PEXO::property() {                       \
        return Collection<pexo::type>().GetOrCreate(key, pexo::type(value)); \
    }
QUORL_PEXO_KEYS(QUORL_PEXO_DEFINE)
#undef QUORL_PEXO_DEFINE

const std::vector<PEXO::Entry>& PEXO::Catalogue() {
// The third field holds the listed default, while the lambda reads the current value whenever it
// is called.
#define QUORL_PEXO_ENTRY(type, key, value, property, ...)                                           \
    Entry{key, PexoType::type, Value(std::in_place_type<pexo::type>, pexo::type(value)), #property, \
          [] { return Value(std::in_place_type<pexo::type>, PEXO::property().Value()); }},
    static const std::vector<Entry> catalogue{QUORL_PEXO_KEYS(QUORL_PEXO_ENTRY)};
#undef QUORL_PEXO_ENTRY
    return catalogue;
}

}  // namespace game
