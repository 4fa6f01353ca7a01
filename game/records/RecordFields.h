#pragma once

#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "game/kit/NamedValue.h"

namespace game {

/// Reads `obj[field]` into an enumeration written as its name ("Granock") or its number (2); `NamesOf(E{})` lists
/// the values. A missing field leaves `out` unchanged and succeeds; a value the enumeration does not hold fails
/// with a message naming the field.
template <class E>
bool ReadEnumField(const eng::Json& obj, std::string_view field, E& out, std::string& error) {
    const auto it = obj.find(field);
    if (it == obj.end()) return true;
    std::optional<E> value;
    if (it->is_string())
        value = ValueIn(NamesOf(E{}), std::string_view(it->template get_ref<const std::string&>()));
    else if (it->is_number_integer())
        value = ValueIn(NamesOf(E{}), it->template get<long long>());
    if (!value) {
        error = "field '" + std::string(field) + "': " + it->dump() + " is not one of its names";
        return false;
    }
    out = *value;
    return true;
}

/// As ReadEnumField, except that a missing field fails with "missing field 'x'".
template <class E>
bool ReadRequiredEnumField(const eng::Json& obj, std::string_view field, E& out, std::string& error) {
    if (!obj.contains(field)) {
        error = "missing field '" + std::string(field) + "'";
        return false;
    }
    return ReadEnumField(obj, field, out, error);
}

/// The message of a field whose value breaks a rule of the record.
inline std::string FieldError(std::string_view field, std::string_view why) {
    return "field '" + std::string(field) + "': " + std::string(why);
}

}  // namespace game
