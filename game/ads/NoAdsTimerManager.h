#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The ads-enabled state: ads are off while the no-ads timer earned by videos runs, or when a value from
/// outside the game turns them off.
class NoAdsTimerManager : public SceneSingleton<NoAdsTimerManager> {
public:
    bool AdsEnabled() const { return noAdsTimerValue <= 0 && !adsDisabledExternally; }
    bool NoAdsTimerActive() const { return noAdsTimerValue > 0; }
    /// The timer after time away: the stored seconds minus the whole seconds of `idleSeconds`, kept within 0 to
    /// 86400; while time is left it logs " NO ADS TIMER ACTIVE".
    void SetNoAdsTimerValue(int storedSeconds, float idleSeconds);

    static constexpr int NOADS_TIMER_MAX_VALUE = 86400;

    /// Rewarded videos counted towards the timer.
    int noAdsTimerVideosWatched = 0;
    /// Seconds left on the timer, at most 86400.
    int noAdsTimerValue = 0;
    /// Ads turned off from outside the game.
    bool adsDisabledExternally = false;
};

}  // namespace game
