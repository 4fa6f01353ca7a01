/*
 * Parses textual property paths and merges JSON values into records at the places they name.
 * `MergePatchOperation::ApplyTo` drives the work: with a path, `JsonMerger` first looks up the
 * present value and stops if it is equal, otherwise `JsonBuilder` wraps the new value in nested
 * objects and the whole-object merge applies that wrapper. With an empty path the new value is
 * merged into the record directly. A false result means that no merge was run.
 */
#include "sdk/config/patching/JsonMerge.h"

#include <cctype>
#include <stdexcept>

namespace sdk::configuration {

namespace {

// The cast matters: std::isspace is undefined for a negative char, which non-ASCII bytes can be.
// Empty text counts as blank.
bool Blank(std::string_view text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Everything but the path's own punctuation belongs to a name, spaces and hyphens included.
bool IsNameChar(char c) { return c != '.' && c != '[' && c != ']' && c != '"'; }

}  // namespace

// Reads the text once from left to right, one part or dot per round. `a.b[0]["c d"]` gives the
// names `a` and `b`, the index 0 and the key `c d`.
std::optional<PropertyPath> PropertyPath::Parse(std::string_view text) {
    if (Blank(text)) return PropertyPath();
    std::vector<Part> parts;
    size_t i = 0;
    bool expectName = true;  // at the start and after a dot a name must follow
    while (i < text.size()) {
        const char c = text[i];
        if (c == '[') {
            ++i;
            if (i < text.size() && text[i] == '"') {
                ++i;
                std::string key;
                bool closed = false;
                while (i < text.size()) {
                    // A backslash takes the next character literally, so `\"` does not close the
                    // key and `\n` is just the letter n. A backslash that ends the text has
                    // nothing to escape; it joins the key, which then fails as unclosed.
                    if (text[i] == '\\' && i + 1 < text.size()) {
                        key += text[i + 1];
                        i += 2;
                        continue;
                    }
                    if (text[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    key += text[i++];
                }
                if (!closed || i >= text.size() || text[i] != ']') return std::nullopt;
                ++i;
                parts.push_back({Part::Kind::Key, std::move(key), 0});
            } else {
                const size_t start = i;
                while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
                // Nine digits at most keep the value at or below 999999999, which fits even a
                // 32-bit unsigned long, so std::stoul cannot throw. `[]` and `[-1]` fail because
                // no digit was read.
                if (i == start || i >= text.size() || text[i] != ']' || i - start > 9) return std::nullopt;
                parts.push_back({Part::Kind::Index, {}, std::stoul(std::string(text.substr(start, i - start)))});
                ++i;
            }
            expectName = false;
        } else if (c == '.') {
            if (expectName) return std::nullopt;  // an empty name
            ++i;
            expectName = true;
        } else {
            // `a[0].b` parses, while `a[0]b` does not.
            if (!expectName) return std::nullopt;  // a name straight after a bracket needs a dot
            const size_t start = i;
            while (i < text.size() && IsNameChar(text[i])) ++i;
            // A stray `]` or quote where a name should start consumes nothing; without this return
            // an empty name would be stored.
            if (i == start) return std::nullopt;
            parts.push_back({Part::Kind::Name, std::string(text.substr(start, i - start)), 0});
            expectName = false;
        }
        if (expectName && i >= text.size()) return std::nullopt;  // a trailing dot
    }
    return PropertyPath(std::move(parts));
}

// For a path that came from `Parse`, parsing this text again gives an equal path.
std::string PropertyPath::ToString() const {
    std::string out;
    for (const Part& p : parts_) {
        switch (p.kind) {
            case Part::Kind::Name:
                if (!out.empty()) out += '.';
                out += p.text;
                break;
            case Part::Kind::Index:
                out += "[" + std::to_string(p.index) + "]";
                break;
            case Part::Kind::Key: {
                out += "[\"";
                for (char c : p.text) {
                    // Quotes and backslashes get the escape that `Parse` removes: the key `a"b` is
                    // written `["a\"b"]`.
                    if (c == '"' || c == '\\') out += '\\';
                    out += c;
                }
                out += "\"]";
                break;
            }
        }
    }
    return out;
}

// An empty path gives the container itself. A stored JSON null gives a pointer to that null, which
// differs from the nullptr for a missing place or a part that does not fit the value's kind.
const eng::Json* JsonMerger::Find(const PropertyPath& path, const eng::Json& container) {
    const eng::Json* current = &container;
    for (const PropertyPath::Part& part : path.Parts()) {
        if (current->is_object() && part.kind == PropertyPath::Part::Kind::Name) {
            const auto it = current->find(part.text);
            if (it == current->end()) return nullptr;
            current = &*it;
        } else if (current->is_array() && part.kind == PropertyPath::Part::Kind::Index) {
            if (part.index >= current->size()) return nullptr;
            current = &(*current)[part.index];
        } else {
            return nullptr;
        }
    }
    return current;
}

bool JsonMerger::Merge(eng::Json& record, const eng::Json& content, const PropertyPath& path,
                       const MergeSettings& settings) {
    const eng::Json* current = Find(path, record);
    // Compared at the path before wrapping, since the other overload compares the whole record
    // with the wrapper and they differ once the record has any other member. It also means that an
    // equal value under an index part returns false, while a different one goes on to the builder
    // and throws.
    if (current && eng::JsonDeepEquals(*current, content)) return false;
    // For the record {"a":{"b":1,"c":2}}, the path `a.b` and the value 5, the wrapper is
    // {"a":{"b":5}}. Merging it gives {"a":{"b":5,"c":2}}, so the sibling `c` survives.
    const eng::Json wrapper = JsonBuilder::CreateWithProperty(path, content);
    // Any part makes the wrapper an object, so this triggers only for an empty path with content
    // that is not an object.
    if (!wrapper.is_object())
        throw std::logic_error("The property path does not point to a JSON object and cannot be merged.");
    return Merge(record, wrapper, settings);
}

// True means the merge ran, not that a value changed: merging {"a":1} into {"a":1,"b":2} returns
// true.
bool JsonMerger::Merge(eng::Json& record, const eng::Json& content, const MergeSettings& settings) {
    if (eng::JsonDeepEquals(record, content)) return false;
    // The engine's merge has exactly these rules under Replace: objects recurse, arrays and every other value
    // (null included) replace, missing names are added, names compare case-sensitively.
    eng::JsonMerge(record, content, settings.arrays);
    return true;
}

eng::Json JsonBuilder::CreateWithProperty(const PropertyPath& propertyPath, const eng::Json& propertyValue) {
    // Must come before the loop, which uses only the `text` of a part; an index part from `Parse`
    // has none and would become an empty name.
    ThrowIfPathIsInvalid(propertyPath);
    eng::Json current = propertyValue;
    const auto& parts = propertyPath.Parts();
    // Works from the last part outwards: `a.b` with 5 becomes {"b":5}, then {"a":{"b":5}}. With no
    // parts the value is returned unwrapped.
    for (size_t i = parts.size(); i-- > 0;) {
        eng::Json wrapper = eng::Json::object();
        wrapper[parts[i].text] = std::move(current);
        current = std::move(wrapper);
    }
    return current;
}

void JsonBuilder::ThrowIfPathIsInvalid(const PropertyPath& path) {
    for (const PropertyPath::Part& part : path.Parts())
        if (part.kind == PropertyPath::Part::Kind::Index)
            throw std::invalid_argument("Path contains index which is not supported.");
    // Keys are always text here, so the non-text key rule cannot trigger.
}

MergePatchOperation::MergePatchOperation(std::string targetConfigId, PropertyPath propertyPath, eng::Json newValue)
    : targetConfigId_(std::move(targetConfigId)),
      propertyPath_(std::move(propertyPath)),
      newValue_(std::move(newValue)) {}

bool MergePatchOperation::ApplyTo(eng::Json& config) {
    // Without a path the value merges into the record's root, so it must be an object. This error
    // is thrown outside the try block and carries neither the config id nor the path.
    if (propertyPath_.Empty()) {
        if (!newValue_.is_object())
            throw std::invalid_argument("Cannot convert a JSON " + std::string(eng::JsonKindName(newValue_)) +
                                        " to a JSON object.");
        return JsonMerger::Merge(config, newValue_, mergeSettings_);
    }
    try {
        return JsonMerger::Merge(config, newValue_, propertyPath_, mergeSettings_);
    } catch (...) {
        // The original exception stays nested inside the new one, so a caller must unwrap it to
        // learn the cause, such as an index in the path.
        std::throw_with_nested(std::logic_error("Failed to apply merge operation.\nConfigId: '" + targetConfigId_ +
                                                "'\nPath: '" + propertyPath_.ToString() + "'"));
    }
}

}  // namespace sdk::configuration
