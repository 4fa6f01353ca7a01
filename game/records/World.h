#pragma once

#include <string>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "eng/math/Color.h"

namespace game {

/// One visual world of the levels (folder "Worlds"): the sky and the fog the scene shows.
struct World {
    eng::Color FogColor = eng::Color::White();
    /// The skybox material's name.
    std::string SkyboxMat{};
    /// The record's file name without extension.
    std::string name{};
};

/// Reads one world: "FogColor" as "#RRGGBB" or "#RRGGBBAA" and "SkyboxMat".
bool ReadAsset(const eng::Json& json, World& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::World> = true;
