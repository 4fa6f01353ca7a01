#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "eng/math/Color.h"

namespace eng {

/// Property values one renderer draws with over its materials, so renderers sharing a material can differ
/// without the material changing. A renderer copies a block in and out (`GetPropertyBlock`,
/// `SetPropertyBlock`).
class MaterialPropertyBlock {
public:
    /// Overrides a colour property.
    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    /// Overrides a float property.
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    /// Overrides a texture property.
    void SetTexture(std::string_view property, std::string texture) { textures_[std::string(property)] = texture; }
    /// The values, or nullopt when the block does not hold the property.
    std::optional<Color> GetColor(std::string_view property) const;
    /// The float override, or nullopt.
    std::optional<float> GetFloat(std::string_view property) const;
    /// The texture override, or nullopt.
    std::optional<std::string> GetTexture(std::string_view property) const;
    /// Whether the block overrides nothing.
    bool isEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    /// Drops every override.
    void Clear();

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace eng
