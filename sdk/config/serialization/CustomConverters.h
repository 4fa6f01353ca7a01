#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "sdk/config/serialization/ConfigSerialization.h"

namespace sdk::configuration {

/// The engine value converters, in this order: asset reference, colour, 32-bit colour, 2-, 3- and 4-component
/// float vectors, 2- and 3-component integer vectors, float rectangle, integer rectangle, rectangle offset.
class CustomConverters {
public:
    static const std::vector<std::shared_ptr<const JsonConverter>>& All();
};

/// Type references (`const sdk::TypeEntry*`): written as the full name or null; read by the reflection table's
/// lookup, a name no class has reading as none. It only resolves names, never creates anything.
class TypeJsonConverter : public TypedJsonConverter<const sdk::TypeEntry*> {
protected:
    eng::Json WriteValue(const sdk::TypeEntry* const& value) const override;
    void ReadValue(const eng::Json& json, const sdk::TypeEntry*& value) const override;
};

/// The converters' readers of one number.
class JsonReaderExtension {
public:
    /// A 32-bit integer kept to its low 8 bits (300 gives 44); none for null.
    static std::optional<std::uint8_t> ReadAsByte(const eng::Json& json);
    /// A number narrowed to a 32-bit float; none for null.
    static std::optional<float> ReadAsFloat(const eng::Json& json);
    /// A 32-bit integer; none for null.
    static std::optional<std::int32_t> ReadAsInt32(const eng::Json& json);
};

/// The colour of an HTML-style code: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name.
std::optional<eng::Color> ParseHtmlColor(std::string_view text);

}  // namespace sdk::configuration
