#pragma once

#include "sdk/variables/Observable.h"

namespace game {

/// The catalogue of remote variables: each getter hands back the store's cell for its key, registering the
/// compiled-in default on first use. Callers read the value at once and keep nothing.
class PEXO {
public:
    static Orbane::Observable<double>& IsPressure();
    static Orbane::Observable<bool>& IsAfterFirstLevel();
    static Orbane::Observable<bool>& IsPlacementAfterRewards();
    static Orbane::Observable<bool>& CityBuilderInterstitialBeforeRewards();
    static Orbane::Observable<bool>& CityBuilderInterstitialOnlyInCity();
    static Orbane::Observable<bool>& IsBeforeEndFight();
    static Orbane::Observable<bool>& FailInterstitialBasedOnTimer();
    static Orbane::Observable<bool>& CityBuilder();
    static Orbane::Observable<bool>& DailyRewardsEnabled();
    static Orbane::Observable<bool>& MissionsEnabled();
    static Orbane::Observable<int>& BonusLevelType();
    static Orbane::Observable<int>& CustomLevels();
    static Orbane::Observable<double>& CharacterSpeedMultiplier();
    static Orbane::Observable<bool>& AfkTimerEnabled();
    static Orbane::Observable<int>& AfkTimer();
    static Orbane::Observable<int>& AfkIsTimer();
};

}  // namespace game
