#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "eng/math/Vector3.h"

namespace game {

/// One object of a level layout: the object template it copies and where, turned how and sized how.
struct SpawnableObjectData {
    std::string templateName{};
    eng::Vector3 Position{0, 0, 0};
    eng::Vector3 EulerAngles{0, 0, 0};
    eng::Vector3 Scale{1, 1, 1};
};

/// A level layout (folder "LevelDefinitions"): the objects every level built from it shares. The objects are
/// read-only designer data; `SaveValues` makes this definition share another's list, as the layout tool does.
struct LevelDefinition {
    std::shared_ptr<const std::vector<SpawnableObjectData>> CommonObjects =
        std::make_shared<const std::vector<SpawnableObjectData>>();
    /// The record's file name without extension.
    std::string name{};

    void SaveValues(const LevelDefinition& other) { CommonObjects = other.CommonObjects; }
};

/// Reads a layout: "CommonObjects", an array of objects, each with "template" and the optional "Position",
/// "EulerAngles" and "Scale" as [x, y, z].
bool ReadAsset(const eng::Json& json, LevelDefinition& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::LevelDefinition> = true;
