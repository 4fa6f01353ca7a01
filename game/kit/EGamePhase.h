#pragma once

#include <string_view>

namespace game {

/// The phases of the game flow.
enum class EGamePhase {
    None = 0,
    Init = 1,
    Menu = 2,
    Gameplay = 3,
    LevelSuccess = 4,
    LevelFailure = 5,
    InterstitialEndOfLevel = 6,
    InterstitialEndOfLevelFail = 7,
    BonusStageSelect = 8,
    BonusStageSuccess = 9,
};

/// The phase's name as written in the enumeration.
std::string_view PhaseName(EGamePhase phase);

}  // namespace game
