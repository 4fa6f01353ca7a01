/*
 * Parses JSON text under a nesting limit, merges and compares Json values, and reads typed fields
 * out of JSON objects. Parsing passes nlohmann's SAX events through a depth counter into a DOM
 * builder; the text is scanned again only to place an error message. Merging and comparing recurse
 * without a depth check of their own, so they rely on the bounded depth that parsing gives. Field
 * reads check that the record is an object, find the field, then convert it, and a failed read
 * leaves the caller's output as it was. No state outlives a call.
 */
#include "eng/json/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace eng {

namespace {

// Objects merge key by key and arrays by `mode`; any other pairing, including a null in the patch,
// replaces the target value. So {"a":1,"b":{"c":2}} patched with {"b":{"d":3}} becomes
// {"a":1,"b":{"c":2,"d":3}}. A null is stored as a value and does not delete the key. Values are
// moved out of `patch`, so its contents must not be used afterwards.
void MergeInto(Json& target, Json&& patch, MergeArrays mode) {
    if (patch.is_object() && target.is_object()) {
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            auto existing = target.find(it.key());
            if (existing != target.end()) {
                MergeInto(*existing, std::move(*it), mode);
            } else {
                target[it.key()] = std::move(*it);
            }
        }
        return;
    }
    if (patch.is_array() && target.is_array()) {
        switch (mode) {
            case MergeArrays::Replace:
                target = std::move(patch);
                return;
            case MergeArrays::Concat:
                // Duplicates stay: [1,2] with [2,3] gives [1,2,2,3].
                for (auto& element : patch) target.push_back(std::move(element));
                return;
            case MergeArrays::Union:
                // Checked against the growing target, so duplicates within the patch are added once.
                for (auto& element : patch) {
                    // [1,2] with [2,3] gives [1,2,3]. Integer 1 and float 1.0 count as different
                    // here, so both would be kept. Each patch element is compared with the whole
                    // target, so the cost grows with the product of the two sizes.
                    const bool present = std::any_of(target.begin(), target.end(),
                                                     [&](const Json& t) { return JsonDeepEquals(t, element); });
                    if (!present) target.push_back(std::move(element));
                }
                return;
            case MergeArrays::Merge:
                // Pairs elements by index and keeps the target's tail: [1,2,3] with [9] gives
                // [9,2,3]. Nested arrays follow the same mode.
                for (size_t i = 0; i < patch.size(); ++i) {
                    if (i < target.size()) {
                        MergeInto(target[i], std::move(patch[i]), mode);
                    } else {
                        target.push_back(std::move(patch[i]));
                    }
                }
                return;
        }
    }
    target = std::move(patch);
}

// 1-based line and column of the character at `offset`, as editors count them.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, offset - lineStart + 1};
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 5: <what>".
std::string_view ParseErrorDescription(std::string_view what) {
    // The search for ": " starts after the id, and only the first match counts, so later colons
    // stay in the description. A message without that separator is returned whole. The result is a
    // view into `what` and lives no longer than it.
    const size_t idEnd = what.find("] ");
    const size_t start = what.find(": ", idEnd == std::string_view::npos ? 0 : idEnd);
    return start == std::string_view::npos ? what : what.substr(start + 2);
}

// The byte offset of the bracket that opens nesting level `kMaxJsonDepth + 1`, or npos. Brackets in strings
// do not count.
size_t TooDeepOffset(std::string_view text) {
    // ParseJson calls this only after the parser has refused a container, so the text up to that
    // bracket is well formed and this plain count agrees with the parser's.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's DOM builder behind a depth check. nlohmann's parser keeps its own stack rather than recursing, so
// refusing the first container past the limit is all it takes to keep every later recursion bounded.
class DepthLimitedSax {
public:
    // The builder writes into `result` by reference, so `result` must outlive this object. The
    // `true` makes the builder throw on parse errors instead of returning false.
    explicit DepthLimitedSax(Json& result) : dom_(result, true) {}

    bool TooDeep() const { return tooDeep_; }

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) { return dom_.number_float(value, text); }
    bool string(Json::string_t& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    // Enter runs first, so a refused container never reaches the builder. The false result makes
    // sax_parse stop and return false.
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    bool key(Json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        return dom_.parse_error(position, token, ex);  // throws, as the plain parse does
    }

private:
    // Counts the container being opened; the end handlers take it off again. The flag lets
    // ParseJson tell a depth refusal from other failures.
    bool Enter() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

// The longest string a field takes, in bytes: designer texts are short, and a longer one would cost memory and
// time in whatever is built from it.
constexpr size_t kMaxFieldStringBytes = 1024;

// The word for T in "expected ..." messages. It names a JSON kind rather than a C++ type, so both
// integer widths read "integer".
template <class T>
constexpr std::string_view ExpectedKind() {
    if constexpr (std::same_as<T, bool>) {
        return "boolean";
    } else if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>) {
        return "integer";
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        return "number";
    } else {
        return "string";
    }
}

template <class T>
constexpr std::string_view TypeName() {
    if constexpr (std::same_as<T, std::int32_t>) {
        return "int32";
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return "int64";
    } else {
        return "float";
    }
}

// Converts one JSON value; on failure returns the message that follows "field 'name': ".
template <JsonFieldScalar T>
std::optional<std::string> Convert(const Json& value, T& out) {
    // The message is built only when a check fails, so successful conversions do no formatting.
    const auto wrongKind = [&] { return fmt::format("expected {}, got {}", ExpectedKind<T>(), JsonKindName(value)); };
    if constexpr (std::same_as<T, bool>) {
        if (!value.is_boolean()) return wrongKind();
        out = value.get<bool>();
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) return wrongKind();
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > kMaxFieldStringBytes)
            return fmt::format("a string of {} bytes, past the limit of {}", text.size(), kMaxFieldStringBytes);
        out = text;
    } else if constexpr (std::integral<T>) {
        // True for signed and unsigned storage but not for floats, so 3.0 is rejected for an
        // integer field even though its value is whole.
        if (!value.is_number_integer()) return wrongKind();
        const auto outOfRange = [&] {
            return fmt::format("integer {} out of range for {}", value.dump(), TypeName<T>());
        };
        if (value.is_number_unsigned()) {
            const std::uint64_t u = value.get<std::uint64_t>();
            // Compared as unsigned 64-bit before the cast, so a huge value cannot wrap into range.
            // For int32, 2147483647 passes and 2147483648 is refused.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return outOfRange();
            out = static_cast<T>(u);
        } else {
            const std::int64_t i = value.get<std::int64_t>();
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return outOfRange();
            out = static_cast<T>(i);
        }
    } else {
        // Integers are accepted too, so 5 reads as 5.0. Precision may be lost without an error:
        // 16777217 read into a float becomes 16777216.
        if (!value.is_number()) return wrongKind();
        const double d = value.get<double>();
        if constexpr (std::same_as<T, float>) {
            // Narrowing a finite double beyond float's range is undefined behaviour, so it is an error instead.
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
                return fmt::format("number {} out of range for float", value.dump());
            }
        }
        out = static_cast<T>(d);
    }
    return std::nullopt;
}

// Converts into a local and moves it to `out` only after everything has succeeded, so a bad
// element halfway through an array leaves `out` unchanged. The first failure ends the read and
// names its index, as in "field 'ids[2]': expected integer, got string". A present null is a kind
// mismatch, not a missing field.
template <JsonField T>
bool ReadPresentField(const Json& value, std::string_view field, T& out, std::string& error) {
    if constexpr (JsonFieldScalar<T>) {
        T parsed{};
        if (auto message = Convert(value, parsed)) {
            error = fmt::format("field '{}': {}", field, *message);
            return false;
        }
        out = std::move(parsed);
    } else {
        if (!value.is_array()) {
            error = fmt::format("field '{}': expected array, got {}", field, JsonKindName(value));
            return false;
        }
        T parsed;
        parsed.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            // A local element also suits std::vector<bool>, whose elements cannot bind to a bool&.
            typename T::value_type element{};
            if (auto message = Convert(value[i], element)) {
                error = fmt::format("field '{}[{}]': {}", field, i, *message);
                return false;
            }
            parsed.push_back(std::move(element));
        }
        out = std::move(parsed);
    }
    return true;
}

// Shared by both public readers, which differ only in `required`. `error` is written only on
// failure, so callers must go by the return value, not by whether `error` is empty.
template <JsonField T>
bool Read(const Json& obj, std::string_view field, T& out, std::string& error, bool required) {
    if (!obj.is_object()) {
        error = fmt::format("field '{}': record is not an object (got {})", field, JsonKindName(obj));
        return false;
    }
    const auto it = obj.find(field);
    if (it == obj.end()) {
        // The absent optional field counts as success and `out` keeps its value, so a caller can
        // put the default there beforehand.
        if (!required) return true;
        error = fmt::format("missing field '{}'", field);
        return false;
    }
    return ReadPresentField(*it, field, out, error);
}

}  // namespace

// Both integer storages give the same name, so messages do not expose how nlohmann holds the
// number. The views point to string literals and stay valid for the whole program.
std::string_view JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "integer";
        case Json::value_t::number_float:
            return "float";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        case Json::value_t::binary:
            return "binary";
        case Json::value_t::discarded:
            break;
    }
    return "discarded";
}

// Integers compare by value whatever their storage, while an integer never equals a float. Floats
// compare exactly, so NaN differs from itself. Object key order does not matter, but array order
// does.
bool JsonDeepEquals(const Json& a, const Json& b) {
    // nlohmann stores non-negative parsed integers as unsigned and negative ones as signed.
    if (a.is_number_integer() && b.is_number_integer()) {
        if (a.is_number_unsigned() == b.is_number_unsigned()) {
            return a.is_number_unsigned() ? a.get<std::uint64_t>() == b.get<std::uint64_t>()
                                          : a.get<std::int64_t>() == b.get<std::int64_t>();
        }
        const Json& s = a.is_number_unsigned() ? b : a;
        const Json& u = a.is_number_unsigned() ? a : b;
        const std::int64_t signedValue = s.get<std::int64_t>();
        // The sign is tested before the cast, because -1 cast to unsigned would equal
        // 18446744073709551615.
        return signedValue >= 0 && static_cast<std::uint64_t>(signedValue) == u.get<std::uint64_t>();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::boolean:
            return a.get<bool>() == b.get<bool>();
        case Json::value_t::number_float:
            return a.get<double>() == b.get<double>();
        case Json::value_t::string:
            return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
        case Json::value_t::binary:
            return a.get_binary() == b.get_binary();
        case Json::value_t::array:
            // The size test must come first: this form of std::equal takes no end for `b` and
            // would read past a shorter array.
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), JsonDeepEquals);
        case Json::value_t::object:
            // Keys are unique within an object, so equal sizes plus every key of a matching in b is set equality.
            if (a.size() != b.size()) return false;
            for (auto it = a.begin(); it != a.end(); ++it) {
                const auto other = b.find(it.key());
                if (other == b.end() || !JsonDeepEquals(*it, *other)) return false;
            }
            return true;
        // Discarded values land here and equal nothing, not even each other.
        default:
            return false;
    }
}

void JsonMerge(Json& target, const Json& patch, MergeArrays mode) {
    // The patch may be part of the target itself, so the merge reads from its own copy.
    MergeInto(target, Json(patch), mode);
}

// Returns nullopt on failure. `error` may be null, in which case no position is computed, and it
// is left untouched on success. Syntax errors arrive as exceptions, while a depth refusal arrives
// as a false return.
std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        Json result;
        DepthLimitedSax sax(result);
        if (Json::sax_parse(text.begin(), text.end(), &sax)) return result;
        if (sax.TooDeep() && error) {
            const size_t offset = TooDeepOffset(text);
            const auto [line, column] = LineAndColumn(text, offset);
            *error = fmt::format("JSON parse error at byte offset {} (line {}, column {}): nesting deeper than {}",
                                 offset, line, column, kMaxJsonDepth);
        }
        return std::nullopt;
    } catch (const Json::parse_error& e) {
        if (error) {
            // nlohmann counts bytes from 1 and uses 0 for no position. Byte 5 becomes offset 4,
            // which on the first line is reported as column 5.
            const size_t offset = e.byte == 0 ? 0 : e.byte - 1;
            const auto [line, column] = LineAndColumn(text, offset);
            *error = fmt::format("JSON parse error at byte offset {} (line {}, column {}): {}", offset, line, column,
                                 ParseErrorDescription(e.what()));
        }
    } catch (const Json::exception& e) {
        // Other parser failures (a number too large for a double) carry no position.
        if (error) {
            const std::string_view what = e.what();
            // Cuts off the bracketed exception id and keeps the rest of the message.
            const size_t idEnd = what.find("] ");
            *error =
                fmt::format("JSON parse error: {}", idEnd == std::string_view::npos ? what : what.substr(idEnd + 2));
        }
    } catch (const std::exception& e) {
        // Must stay last: the handlers run from the most derived exception to the base, and this
        // one would catch the others' exceptions too.
        if (error) *error = fmt::format("JSON parse error: {}", e.what());
    }
    return std::nullopt;
}

template <JsonField T>
bool ReadField(const Json& obj, std::string_view field, T& out, std::string& error) {
    return Read(obj, field, out, error, false);
}

template <JsonField T>
bool ReadRequiredField(const Json& obj, std::string_view field, T& out, std::string& error) {
    return Read(obj, field, out, error, true);
}

// The reader templates are defined in a .cpp, so other sources can link only against the types
// instantiated here. Each use covers T and std::vector<T>; a new scalar also needs a branch in
// Convert and its name helpers.
#define ENG_INSTANTIATE_JSON_READERS(T)                                                                    \
    template bool ReadField<T>(const Json&, std::string_view, T&, std::string&);                           \
    template bool ReadRequiredField<T>(const Json&, std::string_view, T&, std::string&);                   \
    template bool ReadField<std::vector<T>>(const Json&, std::string_view, std::vector<T>&, std::string&); \
    template bool ReadRequiredField<std::vector<T>>(const Json&, std::string_view, std::vector<T>&, std::string&);

ENG_INSTANTIATE_JSON_READERS(bool)
ENG_INSTANTIATE_JSON_READERS(std::int32_t)
ENG_INSTANTIATE_JSON_READERS(std::int64_t)
ENG_INSTANTIATE_JSON_READERS(float)
ENG_INSTANTIATE_JSON_READERS(double)
ENG_INSTANTIATE_JSON_READERS(std::string)

#undef ENG_INSTANTIATE_JSON_READERS

}  // namespace eng
