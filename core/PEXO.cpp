/*
 * Maps each getter to one cell of the SDK's variable store, named by a string key and held in the
 * table for its type: Doubles, Booleans or Ints. Every getter goes through Store() and
 * GetOrCreate, so this class holds no state, and the default passed here counts only while the key
 * has no cell yet.
 */
#include "core/PEXO.h"

#include "sdk/variables/Config.h"

namespace game {

namespace {
// Asked for on each call rather than cached, so no reference to the database is kept between
// calls.
Orbane::PexoDatabase& Store() { return Orbane::Config::PexoDatabase(); }
}  // namespace

Orbane::Observable<double>& PEXO::IsPressure() { return Store().Doubles.GetOrCreate("IS_PRESSURE", 30.0); }
Orbane::Observable<bool>& PEXO::IsAfterFirstLevel() {
    // The key string is the cell's identity: a changed spelling would address another cell, which
    // starts from the default.
    return Store().Booleans.GetOrCreate("IS_AFTER_FIRST_LEVEL", false);
}
Orbane::Observable<bool>& PEXO::IsPlacementAfterRewards() {
    return Store().Booleans.GetOrCreate("IS_PLACEMENT_AFTER_REWARDS", true);
}
Orbane::Observable<bool>& PEXO::CityBuilderInterstitialBeforeRewards() {
    return Store().Booleans.GetOrCreate("CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS", false);
}
Orbane::Observable<bool>& PEXO::CityBuilderInterstitialOnlyInCity() {
    return Store().Booleans.GetOrCreate("CITY_BUILDER_INTERSTITIAL_ONLY_IN_CITY", false);
}
Orbane::Observable<bool>& PEXO::IsBeforeEndFight() {
    return Store().Booleans.GetOrCreate("IS_BEFORE_END_FIGHT", false);
}
Orbane::Observable<bool>& PEXO::FailInterstitialBasedOnTimer() {
    return Store().Booleans.GetOrCreate("FAIL_INTERSTITIAL_BASED_ON_TIMER", false);
}
Orbane::Observable<bool>& PEXO::CityBuilder() { return Store().Booleans.GetOrCreate("CITY_BUILDER", false); }
Orbane::Observable<bool>& PEXO::DailyRewardsEnabled() {
    return Store().Booleans.GetOrCreate("DAILY_REWARDS_ENABLED", true);
}
Orbane::Observable<bool>& PEXO::MissionsEnabled() { return Store().Booleans.GetOrCreate("MISSIONS_ENABLED", true); }
Orbane::Observable<int>& PEXO::BonusLevelType() { return Store().Ints.GetOrCreate("BONUS_LEVEL_TYPE", 2); }
Orbane::Observable<int>& PEXO::CustomLevels() { return Store().Ints.GetOrCreate("CUSTOM_LEVELS", 5); }
Orbane::Observable<double>& PEXO::CharacterSpeedMultiplier() {
    return Store().Doubles.GetOrCreate("CHARACTER_SPEED_MULTIPLIER", 1.0);
}
Orbane::Observable<bool>& PEXO::AfkTimerEnabled() { return Store().Booleans.GetOrCreate("AFK_TIMER_ENABLED", true); }
Orbane::Observable<int>& PEXO::AfkTimer() { return Store().Ints.GetOrCreate("AFK_TIMER", 5); }
// A separate cell from AFK_TIMER although both default to 5; changing one leaves the other alone.
Orbane::Observable<int>& PEXO::AfkIsTimer() { return Store().Ints.GetOrCreate("AFK_IS_TIMER", 5); }

}  // namespace game
