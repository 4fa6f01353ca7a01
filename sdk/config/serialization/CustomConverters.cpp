/*
 * Converts engine values (asset references, colours, vectors, rectangles, offsets) and type
 * references to JSON and back. Reading works in place: a converter gets the current value and
 * overwrites just what the JSON supplies, so an absent or null component keeps what it had. Object
 * input goes through ForEachMember, whose callback picks the target field by key and fills it with
 * a JsonReaderExtension reader. Colour strings go through ParseHtmlColor instead.
 * CustomConverters::All builds the engine value converters once and shares them, while
 * TypeJsonConverter stands apart from that list.
 */
#include "sdk/config/serialization/CustomConverters.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace sdk::configuration {

namespace {

// Reads the members of an object until it ends: each known member replaces its component, others are skipped.
template <class Set>
void ForEachMember(const eng::Json& json, Set set) {
    // Keys exist just for object members, so the shape is tested before the loop asks for
    // it.key(). An empty object runs no iteration and changes nothing.
    if (!json.is_object()) detail::Reject("an object", json);
    for (auto it = json.begin(); it != json.end(); ++it) set(it.key(), it.value());
}

// Writes eight hex digits with alpha last, so opaque red becomes "#FF0000FF". Going through
// Color32 cuts each channel to 8 bits: a float such as 0.5 lies between 127/255 and 128/255 and
// doesn't come back exactly.
std::string ColorText(eng::Color c) {
    const eng::Color32 bytes = eng::Color32::FromColor(c);
    // One '#', eight digits and the terminating zero fill the 10 characters exactly; each channel
    // is a byte, so %02X never needs more than two digits.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
    return text;
}

// Stores a reference as its bare AssetGuid string. Reading a string replaces the whole reference,
// while null or another JSON kind leaves the current one in place.
class AssetReferenceConverter : public TypedJsonConverter<AssetReference> {
protected:
    eng::Json WriteValue(const AssetReference& v) const override { return v.AssetGuid; }
    void ReadValue(const eng::Json& json, AssetReference& v) const override {
        if (json.is_string()) v = AssetReference{json.get<std::string>()};
    }
};

// Writes the hex form but reads two: a colour string, or an object with members "r", "g", "b" and
// "a". Other JSON kinds leave the colour unchanged.
class ColorConverter : public TypedJsonConverter<eng::Color> {
protected:
    eng::Json WriteValue(const eng::Color& v) const override { return ColorText(v); }
    void ReadValue(const eng::Json& json, eng::Color& v) const override {
        if (json.is_string()) {
            // A string that doesn't parse is ignored and the colour keeps its value.
            if (auto parsed = ParseHtmlColor(json.get<std::string>())) v = *parsed;
            return;
        }
        if (!json.is_object()) return;
        ForEachMember(json, [&](const std::string& key, const eng::Json& value) {
            // Keys match by exact lower-case letter; an unknown key gives nullptr and is skipped.
            // Numbers are stored as they come, without clamping, so {"r": 2} sets r to 2 and
            // leaves g, b and a alone.
            float* channel = key == "r" ? &v.r : key == "g" ? &v.g : key == "b" ? &v.b : key == "a" ? &v.a : nullptr;
            if (!channel) return;
            if (auto f = JsonReaderExtension::ReadAsFloat(value)) *channel = *f;
        });
    }
};

// Shares the string form with ColorConverter by passing through the float colour, but object
// members are bytes here: {"r": 1} means 1 of 255, not full red.
class Color32Converter : public TypedJsonConverter<eng::Color32> {
protected:
    eng::Json WriteValue(const eng::Color32& v) const override { return ColorText(v.ToColor()); }
    void ReadValue(const eng::Json& json, eng::Color32& v) const override {
        if (json.is_string()) {
            if (auto parsed = ParseHtmlColor(json.get<std::string>())) v = eng::Color32::FromColor(*parsed);
            return;
        }
        if (!json.is_object()) return;
        ForEachMember(json, [&](const std::string& key, const eng::Json& value) {
            std::uint8_t* channel = key == "r"   ? &v.r
                                    : key == "g" ? &v.g
                                    : key == "b" ? &v.b
                                    : key == "a" ? &v.a
                                                 : nullptr;
            if (!channel) return;
            // ReadAsByte wraps instead of clamping, so a member of 256 stores 0.
            if (auto b = JsonReaderExtension::ReadAsByte(value)) *channel = *b;
        });
    }
};

// Vectors and rectangles: an object of named components, written in their order.
template <class V, class C>
class ComponentsConverter : public TypedJsonConverter<V> {
public:
    // Ties a JSON key to a member of V. The name is a bare pointer that isn't copied, so it must
    // outlive the converter; All passes string literals.
    struct Component {
        const char* name;
        C V::*field;
    };
    explicit ComponentsConverter(std::vector<Component> components) : components_(std::move(components)) {}

protected:
    eng::Json WriteValue(const V& v) const override {
        eng::Json out = eng::Json::object();
        for (const Component& c : components_) out[c.name] = v.*(c.field);
        return out;
    }
    void ReadValue(const eng::Json& json, V& v) const override {
        // Unlike the colour converters, which return quietly, this one hands anything but an
        // object, null included, to detail::Reject through ForEachMember.
        ForEachMember(json, [&](const std::string& key, const eng::Json& value) {
            for (const Component& c : components_) {
                if (key != c.name) continue;
                // C is fixed for each instantiation, so the reader is chosen at compile time:
                // ReadAsFloat for float, ReadAsInt32 for the integer types. A null component
                // yields no value and the field stays.
                if constexpr (std::is_same_v<C, float>) {
                    if (auto f = JsonReaderExtension::ReadAsFloat(value)) v.*(c.field) = *f;
                } else {
                    if (auto i = JsonReaderExtension::ReadAsInt32(value)) v.*(c.field) = *i;
                }
            }
        });
    }

private:
    std::vector<Component> components_;
};

// Handles a value held by shared_ptr, so null is a real state here: an empty pointer is written as
// null, and null read back empties the pointer.
class RectOffsetConverter : public TypedJsonConverter<std::shared_ptr<eng::RectOffset>> {
protected:
    eng::Json WriteValue(const std::shared_ptr<eng::RectOffset>& v) const override {
        if (!v) return nullptr;
        return eng::Json{{"top", v->top}, {"bottom", v->bottom}, {"right", v->right}, {"left", v->left}};
    }
    void ReadValue(const eng::Json& json, std::shared_ptr<eng::RectOffset>& v) const override {
        if (json.is_null()) {
            v = nullptr;
            return;
        }
        if (!json.is_object()) detail::Reject("an object", json);
        // An existing object is reused and edited in place, so sides missing from the JSON survive
        // and other holders of the same pointer see the change. A new one is made just when there
        // is none.
        if (!v) v = std::make_shared<eng::RectOffset>();
        ForEachMember(json, [&](const std::string& key, const eng::Json& value) {
            std::int32_t* side = key == "top"      ? &v->top
                                 : key == "bottom" ? &v->bottom
                                 : key == "right"  ? &v->right
                                 : key == "left"   ? &v->left
                                                   : nullptr;
            if (!side) return;
            if (auto i = JsonReaderExtension::ReadAsInt32(value)) *side = *i;
        });
    }
};

// Gives 0 to 15 for a hex digit of either case, so 'b' is 98 - 97 + 10 = 11, and -1 for other
// characters, which ParseHtmlColor tests before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<eng::Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view digits = text.substr(1);
        // The length alone picks the form: 3 or 4 digits hold one per channel, 6 or 8 hold two.
        // Other lengths, including a lone '#', give no colour.
        if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
        const bool shortForm = digits.size() <= 4;
        const size_t channels = shortForm ? digits.size() : digits.size() / 2;
        // Alpha starts at 1, so forms without an alpha digit come out opaque.
        float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < channels; ++i) {
            // In the short form both reads hit the same digit, which doubles it: "#F80" gives FF,
            // 88 and 00, so green is 8 * 16 + 8 = 136, or 136/255, the same as "#FF8800".
            const int high = HexDigit(digits[shortForm ? i : i * 2]);
            const int low = HexDigit(digits[shortForm ? i : i * 2 + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            values[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return eng::Color{values[0], values[1], values[2], values[3]};
    }
    std::string name(text);
    // Lower-casing makes "Red" match "red". The unsigned char parameter matters, since
    // std::tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, eng::Color> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},   {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}}};
    // Text without '#' must equal a listed name in full; spaces aren't trimmed, and an empty text
    // matches none.
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

std::optional<std::int32_t> JsonReaderExtension::ReadAsInt32(const eng::Json& json) {
    // Null is caught before the general reader, so callers can tell "no value" from a real 0.
    if (json.is_null()) return std::nullopt;
    std::int32_t value = 0;
    detail::ReadValue(json, value, {});
    return value;
}

std::optional<std::uint8_t> JsonReaderExtension::ReadAsByte(const eng::Json& json) {
    const auto value = ReadAsInt32(json);
    if (!value) return std::nullopt;
    // The unsigned cast makes negative input wrap predictably: -1 becomes 0xFFFFFFFF and keeps
    // 0xFF, which is 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(*value) & 0xFFu);
}

std::optional<float> JsonReaderExtension::ReadAsFloat(const eng::Json& json) {
    if (json.is_null()) return std::nullopt;
    if (!json.is_number()) detail::Reject("a number", json);
    return static_cast<float>(json.get<double>());
}

const std::vector<std::shared_ptr<const JsonConverter>>& CustomConverters::All() {
    using eng::Rect, eng::RectInt, eng::Vector2, eng::Vector3, eng::Vector4, eng::Vector2Int, eng::Vector3Int;
    // Built on the first call and shared by later ones, so converters must hold no state that
    // changes between uses. Rectangle keys differ from their fields: "w" is width and "h" is
    // height.
    static const std::vector<std::shared_ptr<const JsonConverter>> all = {
        std::make_shared<AssetReferenceConverter>(),
        std::make_shared<ColorConverter>(),
        std::make_shared<Color32Converter>(),
        std::make_shared<ComponentsConverter<Vector2, float>>(
            std::vector<ComponentsConverter<Vector2, float>::Component>{{"x", &Vector2::x}, {"y", &Vector2::y}}),
        std::make_shared<ComponentsConverter<Vector3, float>>(
            std::vector<ComponentsConverter<Vector3, float>::Component>{
                {"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}),
        std::make_shared<ComponentsConverter<Vector4, float>>(
            std::vector<ComponentsConverter<Vector4, float>::Component>{
                {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}}),
        std::make_shared<ComponentsConverter<Vector2Int, std::int32_t>>(
            std::vector<ComponentsConverter<Vector2Int, std::int32_t>::Component>{{"x", &Vector2Int::x},
                                                                                  {"y", &Vector2Int::y}}),
        std::make_shared<ComponentsConverter<Vector3Int, std::int32_t>>(
            std::vector<ComponentsConverter<Vector3Int, std::int32_t>::Component>{
                {"x", &Vector3Int::x}, {"y", &Vector3Int::y}, {"z", &Vector3Int::z}}),
        std::make_shared<ComponentsConverter<Rect, float>>(std::vector<ComponentsConverter<Rect, float>::Component>{
            {"x", &Rect::x}, {"y", &Rect::y}, {"w", &Rect::width}, {"h", &Rect::height}}),
        std::make_shared<ComponentsConverter<RectInt, std::int32_t>>(
            std::vector<ComponentsConverter<RectInt, std::int32_t>::Component>{
                {"x", &RectInt::x}, {"y", &RectInt::y}, {"w", &RectInt::width}, {"h", &RectInt::height}}),
        std::make_shared<RectOffsetConverter>(),
    };
    return all;
}

eng::Json TypeJsonConverter::WriteValue(const sdk::TypeEntry* const& value) const {
    if (!value) return nullptr;
    return value->fullName;
}

void TypeJsonConverter::ReadValue(const eng::Json& json, const sdk::TypeEntry*& value) const {
    // Assigns in every case, unlike the converters above: null, a number or an object clears the
    // reference instead of keeping the earlier one.
    value = json.is_string() ? sdk::ReflectionUtility::GetType(json.get<std::string>()) : nullptr;
}

}  // namespace sdk::configuration
