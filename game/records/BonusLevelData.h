#pragma once

#include <string>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "game/kit/BonusCharacters.h"

namespace game {

/// The designer record of one bonus level (folder "BonusLevelsData"; the seasonal levels of "ChristmasLevelsData"
/// use it too).
struct BonusLevelData {
    /// The bonus level's whole-level templates, by the runner's look in bonus levels ("BONUS_LEVEL_TYPE"): the
    /// default one (type 0 and any type but 1 and 2), the one for the male model (1) and the one for the premade
    /// composite character (2).
    std::string levelTemplate{};
    std::string levelTemplateMale{};
    std::string levelTemplateComposite{};
    BonusCharacters bonusCharacter = BonusCharacters::None;
    /// The gems of the level's chest.
    int bonusAmountToEarn = 0;
    /// The record's file name without extension.
    std::string name{};
};

/// Reads one bonus-level record; all three templates are needed and the chest's gems must not be negative.
bool ReadAsset(const eng::Json& json, BonusLevelData& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::BonusLevelData> = true;
