#pragma once

#include <string>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"

namespace game {

/// One entry of the platform catalogue (folder "LevelPlatforms"): the object template the track places for
/// `index` in a level's platform order. The index is written in the record, so that a broken or removed file
/// never shifts the templates after it.
struct LevelPlatformData {
    int index = -1;
    std::string templateName{};
    /// The record's file name without extension.
    std::string name{};
};

/// Reads one platform entry: "index" (0 to 99, the largest an index string can write) and "template".
bool ReadAsset(const eng::Json& json, LevelPlatformData& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::LevelPlatformData> = true;
