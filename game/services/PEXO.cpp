#include "game/services/PEXO.h"

#include <array>
#include <cmath>
#include <optional>
#include <type_traits>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/json/Json.h"
#include "eng/scene/Facades.h"
#include "sdk/variables/Config.h"
#include "sdk/variables/PexoDatabase.h"

namespace game {

namespace {

using namespace pexo;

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

// Each key's place in the table.
enum class KeyIndex : size_t {
#define QUORL_PEXO_INDEX(type, key, value, property, ...) property,
    QUORL_PEXO_KEYS(QUORL_PEXO_INDEX)
#undef QUORL_PEXO_INDEX
        Count
};

// The last value of each ranged key the game took in this world: what a refused value gives way to.
struct AcceptedValues {
    std::array<std::optional<double>, static_cast<size_t>(KeyIndex::Count)> values;
    // The latest answer each key has looked at, so a refused one is warned about once.
    std::array<std::optional<eng::Json>, static_cast<size_t>(KeyIndex::Count)> seenAnswers;
};

template <class T>
constexpr const T& DefaultOf(const T& value) {
    return value;
}
template <class T>
constexpr T DefaultOf(const RangedDefault<T>& ranged) {
    return ranged.value;
}

template <class T>
constexpr bool kIsRanged = false;
template <class T>
constexpr bool kIsRanged<RangedDefault<T>> = true;

// Keys without a range take any value of their type.
template <class T, class Declared>
void Check(Orbane::Observable<T>&, const char*, KeyIndex, const Declared&) {}

// A value outside the key's range, or not finite, would stall or overflow what the game computes from it: it is
// refused here, where every reader takes it, and the cell goes back to the value taken before.
template <class T>
void Refuse(Orbane::Observable<T>& cell, const char* key, const RangedDefault<T>& range,
            const std::optional<double>& accepted, const std::string& shown) {
    const T previous = accepted ? static_cast<T>(*accepted) : range.value;
    eng::Debug::LogWarning(eng::Format("Remote value {0} = {1} is outside [{2}, {3}] and is refused; keeping {4}.", key,
                                       shown, range.min, range.max, previous));
    cell.SetValue(previous);
}

// Whether the answer's JSON kind can be a value of the key's type: an integer for an integer key, any number for a
// double key.
template <class T>
bool KindFits(const eng::Json& token) {
    if constexpr (std::is_same_v<T, double>) return token.is_number();
    return token.is_number_integer() || token.is_number_unsigned();
}

template <class T>
void Check(Orbane::Observable<T>& cell, const char* key, KeyIndex index, const RangedDefault<T>& range) {
    AcceptedValues& taken = eng::WorldService<AcceptedValues>();
    std::optional<double>& accepted = taken.values[static_cast<size_t>(index)];
    // The database files an answer by its JSON kind, so one of another kind never reaches this key's cell: each new
    // answer is looked at once (an integer for a double key is a number like any other).
    if (const auto* raw = Orbane::Config::PexoDatabase().Raw.TryGet(key)) {
        const eng::Json& token = raw->Value();
        std::optional<eng::Json>& seen = taken.seenAnswers[static_cast<size_t>(index)];
        if (!seen || !eng::JsonDeepEquals(*seen, token)) {
            seen = token;
            if (!KindFits<T>(token)) return Refuse(cell, key, range, accepted, token.dump());
            if constexpr (std::is_same_v<T, double>)
                if (!token.is_number_float()) cell.SetValue(token.get<double>());
        }
    }
    const double value = static_cast<double>(cell.Value());
    if (std::isfinite(value) && value >= static_cast<double>(range.min) && value <= static_cast<double>(range.max)) {
        accepted = value;
        return;
    }
    Refuse(cell, key, range, accepted, eng::Format("{0}", cell.Value()));
}

}  // namespace

// Every numeric key has a range of its own type; the other kinds have none.
#define QUORL_PEXO_CHECK_RANGE(type, key, value, property, ...)                                                     \
    static_assert(                                                                                                  \
        kIsRanged<decltype(value)> == (PexoType::type == PexoType::Int || PexoType::type == PexoType::Double),      \
        key " needs a range of its type");                                                                          \
    static_assert(                                                                                                  \
        !kIsRanged<decltype(value)> || std::is_same_v<std::remove_cvref_t<decltype(DefaultOf(value))>, pexo::type>, \
        key " has a range of another type");
QUORL_PEXO_KEYS(QUORL_PEXO_CHECK_RANGE)
#undef QUORL_PEXO_CHECK_RANGE

#define QUORL_PEXO_DEFINE(type, key, value, property, ...)                                    \
    Orbane::Observable<pexo::type>& PEXO::property() {                                        \
        auto& cell = Collection<pexo::type>().GetOrCreate(key, pexo::type(DefaultOf(value))); \
        Check(cell, key, KeyIndex::property, value);                                          \
        return cell;                                                                          \
    }
QUORL_PEXO_KEYS(QUORL_PEXO_DEFINE)
#undef QUORL_PEXO_DEFINE

namespace {
template <class Declared>
std::optional<std::pair<double, double>> RangeOf(const Declared& declared) {
    if constexpr (kIsRanged<Declared>) {
        return std::pair<double, double>(declared.min, declared.max);
    } else {
        return std::nullopt;
    }
}
}  // namespace

const std::vector<PEXO::Entry>& PEXO::Catalogue() {
#define QUORL_PEXO_ENTRY(type, key, value, property, ...)                                 \
    Entry{key,                                                                            \
          PexoType::type,                                                                 \
          Value(std::in_place_type<pexo::type>, pexo::type(DefaultOf(value))),            \
          #property,                                                                      \
          [] { return Value(std::in_place_type<pexo::type>, PEXO::property().Value()); }, \
          RangeOf(value)},
    static const std::vector<Entry> catalogue{QUORL_PEXO_KEYS(QUORL_PEXO_ENTRY)};
#undef QUORL_PEXO_ENTRY
    return catalogue;
}

}  // namespace game
