#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

/// JSON value that keeps property order and keeps integers and floats distinct.
using Json = nlohmann::ordered_json;

/// How JsonMerge combines an array in the patch with an array in the target.
enum class MergeArrays {
    Replace,  ///< the patch's array replaces the target's
    Concat,   ///< the patch's elements are appended
    Union,    ///< the patch's elements not already present (by JsonDeepEquals) are appended
    Merge,    ///< elements are merged index by index; extra patch elements are appended
};

/// The JSON kind of a value as messages name it: null, boolean, integer, float, string, array, object, binary.
std::string_view JsonKindName(const Json& value);

/// Deep equality where an integer never equals a float (1 vs 1.0), signed and unsigned integers of the same
/// value are equal, objects compare as key sets regardless of order, and arrays compare in order.
bool JsonDeepEquals(const Json& a, const Json& b);

/// Merges `patch` into `target`: objects merge recursively, arrays combine per `mode`, any other patch value
/// (null included, which sets rather than deletes) replaces the target's value. Never throws.
void JsonMerge(Json& target, const Json& patch, MergeArrays mode = MergeArrays::Replace);

/// The deepest nesting of arrays and objects `ParseJson` takes. Every file and answer of the system stays far
/// below it; a deeper text would exhaust the stack of whatever copies, compares or prints the value.
inline constexpr int kMaxJsonDepth = 64;

/// Parses one complete JSON text; on failure returns nullopt and, if `error` is given, a message naming the
/// byte position, line and column. A text nested deeper than `kMaxJsonDepth` fails ("nesting deeper than 64"),
/// and the parse itself never recurses, so any text is safe to hand it. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

/// The value types designer-data loaders read from JSON fields.
template <class T>
concept JsonFieldScalar = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

namespace detail {
template <class T>
struct IsJsonFieldVector : std::false_type {};
template <JsonFieldScalar T>
struct IsJsonFieldVector<std::vector<T>> : std::true_type {};
}  // namespace detail

/// A scalar field type or a std::vector of one.
template <class T>
concept JsonField = JsonFieldScalar<T> || detail::IsJsonFieldVector<T>::value;

/// Reads `obj[field]` into `out`. A missing field leaves `out` unchanged and succeeds. On a wrong type or an
/// out-of-range number, leaves `out` unchanged, sets `error` (e.g. "field 'x': expected integer, got string")
/// and returns false; `error` is untouched on success. Integer fields take only JSON integers; float and
/// double fields take integers or floats. Never throws.
template <JsonField T>
bool ReadField(const Json& obj, std::string_view field, T& out, std::string& error);

/// As ReadField, except that a missing field fails with "missing field 'x'".
template <JsonField T>
bool ReadRequiredField(const Json& obj, std::string_view field, T& out, std::string& error);

}  // namespace eng
