#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "eng/math/Color.h"
#include "eng/math/Vector2.h"

namespace eng {

/// A material: a shader's named properties (colours, floats, textures by name and texture offsets), as the
/// game sets them; nothing is drawn. Renderers share materials through shared pointers.
class Material {
public:
    /// A material without properties.
    Material() = default;
    /// A named material without properties.
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    std::string shader;

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    /// Sets "_Color".
    void SetColor(Color value) { SetColor("_Color", value); }
    /// A colour property; white when never set.
    Color GetColor(std::string_view property) const;
    /// Sets a colour property.
    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    /// A float property; 0 when never set.
    float GetFloat(std::string_view property) const;
    /// Sets a float property.
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    /// A texture property, by texture name; "" when never set.
    std::string GetTexture(std::string_view property) const;
    /// Sets a texture property by texture name.
    void SetTexture(std::string_view property, std::string texture) { textures_[std::string(property)] = texture; }
    /// "_MainTex".
    std::string mainTexture() const { return GetTexture("_MainTex"); }
    /// Sets "_MainTex".
    void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }
    /// The offset of a texture property; (0, 0) when never set.
    Vector2 GetTextureOffset(std::string_view property) const;
    /// Sets the offset of a texture property.
    void SetTextureOffset(std::string_view property, Vector2 offset) { offsets_[std::string(property)] = offset; }
    /// The offset of "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    /// Sets the offset of "_MainTex".
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    /// Whether the property was ever set, of any kind.
    bool HasProperty(std::string_view property) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace eng
