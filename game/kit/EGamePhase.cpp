/*
 * Translates a game phase into its name with a switch, with a fallback text for numbers outside
 * the enumeration.
 */
#include "game/kit/EGamePhase.h"

namespace game {

std::string_view PhaseName(EGamePhase phase) {
    // Without a default case, compilers that check enumeration switches can warn when a new phase
    // has no name yet.
    switch (phase) {
        case EGamePhase::None:
            return "None";
        case EGamePhase::Init:
            return "Init";
        case EGamePhase::Menu:
            return "Menu";
        case EGamePhase::Gameplay:
            return "Gameplay";
        case EGamePhase::LevelSuccess:
            return "LevelSuccess";
        case EGamePhase::LevelFailure:
            return "LevelFailure";
        case EGamePhase::InterstitialEndOfLevel:
            return "InterstitialEndOfLevel";
        case EGamePhase::InterstitialEndOfLevelFail:
            return "InterstitialEndOfLevelFail";
        case EGamePhase::BonusStageSelect:
            return "BonusStageSelect";
        case EGamePhase::BonusStageSuccess:
            return "BonusStageSuccess";
    }
    // Reached when a number such as 10 was cast to the enumeration.
    return "Unknown";
}

}  // namespace game
