/*
 * Copies the remote values into plain fields and then lets some of them override others.
 * FirstTimeInit multiplies the configured speeds by speedMulti, so Init has to run first: the
 * field starts at 0 and would bring those speeds to zero.
 */
#include "core/ABManager.h"

#include "core/GameConfiguration.h"
#include "core/PEXO.h"

namespace game {

void ABManager::Init() {
    isPressure = PEXO::IsPressure();
    isAfterFirstLevel = PEXO::IsAfterFirstLevel();
    customLevels = PEXO::CustomLevels().Value();
    // 2 forces the flag on and 3 forces it off; with other values the flag copied above stands.
    if (customLevels == 2) isAfterFirstLevel = true;
    if (customLevels == 3) isAfterFirstLevel = false;
    isPlacementAfterRewards = PEXO::IsPlacementAfterRewards();
    cityBuilderInterstitialBeforeRewards = PEXO::CityBuilderInterstitialBeforeRewards();
    cityBuilderInterstitialOnlyInCity = PEXO::CityBuilderInterstitialOnlyInCity();
    isBeforeEndFight = PEXO::IsBeforeEndFight();
    failInterstitialBasedOnTimer = PEXO::FailInterstitialBasedOnTimer();
    cityBuilder = PEXO::CityBuilder();
    dailyRewardsEnabled = PEXO::DailyRewardsEnabled();
    missionsEnabled = PEXO::MissionsEnabled();
    bonusLevelType = PEXO::BonusLevelType().Value();
    speedMulti = PEXO::CharacterSpeedMultiplier();
    // The before-rewards switch decides the placement, whatever the placement key itself holds.
    isPlacementAfterRewards = !cityBuilderInterstitialBeforeRewards;
}

void ABManager::FirstTimeInit() {
    GameConfiguration* config = GameConfiguration::Instance();
    if (!config) return;
    const float multi = static_cast<float>(speedMulti);
    // Scaled in place, so a second call would compound: 1.2 applied twice gives 1.44 times the
    // speed.
    config->normalSpeed *= multi;
    config->forwardFlySpeed *= multi;
    config->forwardCrawlSpeed *= multi;
    config->forwardLimpSpeed *= multi;
}

}  // namespace game
