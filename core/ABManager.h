#pragma once

#include <cstdint>

#include "core/SceneSingleton.h"

namespace game {

/// The game's snapshot of the remote values: copied from `PEXO` at start and at every menu entry, so a whole
/// level sees one stable set. Features read their switches here, never from the store.
class ABManager : public SceneSingleton<ABManager> {
public:
    /// Copies every remote value and applies the derived rules.
    void Init();
    /// Scales the runner's base speeds by `SpeedMulti`; once per start.
    void FirstTimeInit();

    double ISPressure() const { return isPressure; }
    void SetISPressure(double value) { isPressure = value; }
    bool ISAfterFirstLevel() const { return isAfterFirstLevel; }
    void SetISAfterFirstLevel(bool value) { isAfterFirstLevel = value; }
    bool ISPlacementAfterRewards() const { return isPlacementAfterRewards; }
    bool CityBuilderInterstitialBeforeRewards() const { return cityBuilderInterstitialBeforeRewards; }
    bool CityBuilderInterstitialOnlyInCity() const { return cityBuilderInterstitialOnlyInCity; }
    bool IsBeforeEndFight() const { return isBeforeEndFight; }
    bool FailInterstitialBasedOnTimer() const { return failInterstitialBasedOnTimer; }
    bool CityBuilder() const { return cityBuilder; }
    bool DailyRewardsEnabled() const { return dailyRewardsEnabled; }
    bool MissionsEnabled() const { return missionsEnabled; }
    int64_t BonusLevelType() const { return bonusLevelType; }
    int64_t CustomLevels() const { return customLevels; }
    double SpeedMulti() const { return speedMulti; }

    double isPressure = 0;
    bool isAfterFirstLevel = false;
    bool isPlacementAfterRewards = false;
    bool cityBuilderInterstitialBeforeRewards = false;
    bool cityBuilderInterstitialOnlyInCity = false;
    bool isBeforeEndFight = false;
    bool failInterstitialBasedOnTimer = false;
    bool cityBuilder = false;
    bool dailyRewardsEnabled = false;
    bool missionsEnabled = false;
    int64_t bonusLevelType = 0;
    int64_t customLevels = 0;
    double speedMulti = 0;
};

}  // namespace game
