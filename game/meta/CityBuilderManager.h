#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// The city builder, fed by the characters freed in levels.
class CityBuilderManager : public kit::SceneSingleton<CityBuilderManager> {
public:
    /// Clears the level's running and freed character counts.
    void ResetValues();
    /// Takes the player into the city; the game phase is left as it is.
    void InitializeCityBuilder();
    /// Extra gems of the boss win from the boss-reward building; none while no building is built.
    int GetCurrentBonusBossReward() const { return 0; }
    /// Extra gems of the bonus-level chest from its reward building; none while no building is built.
    int GetCurrentBonusRewardLevelsBonus() const { return 0; }

    /// Characters freed during the current level and waiting for the city.
    int numberOfPnjsMerged = 0;
    int numberOfPnjsRunning = 0;
};

}  // namespace game
