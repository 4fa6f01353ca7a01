#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// A set of the 32 physics layers, one bit per layer. Layer names are the world's (`Physics::DefineLayer`);
/// "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5) always exist.
struct LayerMask {
    uint32_t value = 0;

    /// The mask holding exactly `layer` (0 to 31); empty for other values.
    static constexpr LayerMask Of(int layer) {
        return LayerMask{layer >= 0 && layer < 32 ? uint32_t{1} << layer : uint32_t{0}};
    }
    /// Every layer.
    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    /// Whether `layer` is in the set.
    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
    /// Both sets together.
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{value | other.value}; }
    constexpr bool operator==(const LayerMask&) const = default;

    /// The layer of that name in the current world, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
