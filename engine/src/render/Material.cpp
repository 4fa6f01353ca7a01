/*
 * Answers property lookups by name from separate containers for colours, floats, textures and
 * offsets, giving a fixed fallback instead of an error when a name is absent.
 */
#include "eng/render/Material.h"

namespace eng {

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::White();
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

std::string Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second : std::string();
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = offsets_.find(property);
    return it != offsets_.end() ? it->second : Vector2{};
}

// Tells an absent property from one stored with its fallback value. A match in one container is
// enough, so true does not say which getter will find it.
bool Material::HasProperty(std::string_view property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property) || offsets_.count(property);
}

}  // namespace eng
