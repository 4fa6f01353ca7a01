#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "game/kit/Characters.h"
#include "game/kit/EnemyCharacter.h"

namespace game {

/// The designer record of one level (folders "LevelsData" and "LevelsData V2").
struct LevelData {
    /// The level's random seed is its index times this.
    int seedMultiplier = 1;
    /// A prebuilt layout under the app's resource folder; empty for a level built from platforms.
    std::string customLevelResource{};
    bool punchingMachine = false;
    /// Index strings: the platform templates in track order and the body part each pickup platform offers.
    std::string platformsOrder{};
    std::string bodyPartsOrder{};
    Characters hero1 = Characters::None;
    Characters hero2 = Characters::None;
    Characters hero3 = Characters::None;
    EnemyCharacter enemy = EnemyCharacter::Morgrath;
    bool hideCrystals = false;
    bool hideObstacles = false;
    /// The record's file name without extension ("Level001").
    std::string name{};
};

/// Reads an index string: every character is one decimal entry, except "(" followed by two digits and ")", which
/// is one two-digit entry ("0123(12)4" reads 0, 1, 2, 3, 12, 4). Anything else fails with `error` naming the
/// position; `indices` then holds what was read before it.
bool ParseIndexString(std::string_view text, std::vector<int>& indices, std::string& error);

/// Reads one level record. A level built from platforms needs a well-formed platform order and a body-part order
/// whose entries, once remapped as the track reads them, are body-part slots; a custom level needs a resource path
/// under "/Resources/". Every hero slot holds a hero.
bool ReadAsset(const eng::Json& json, LevelData& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::LevelData> = true;
