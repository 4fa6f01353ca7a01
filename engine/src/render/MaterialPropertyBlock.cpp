/*
 * Holds optional colour, float and texture values by property name; an absent name gives nullopt,
 * so a caller can tell an unset value from a stored zero or empty string.
 */
#include "eng/render/MaterialPropertyBlock.h"

namespace eng {

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? std::optional<Color>(it->second) : std::nullopt;
}

std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? std::optional<float>(it->second) : std::nullopt;
}

std::optional<std::string> MaterialPropertyBlock::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

// Afterwards every getter returns nullopt until values are stored again.
void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

}  // namespace eng
