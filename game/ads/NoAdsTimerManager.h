#pragma once

namespace game {

/// The ads-enabled state: ads are off while the no-ads timer earned by videos runs, or when a value from
/// outside the game turns them off. One state per world.
class NoAdsTimerManager {
public:
    static bool AdsEnabled();
    static NoAdsTimerManager& Current();
    /// The timer after time away: the stored seconds minus the whole seconds of `idleSeconds`, kept within 0 to
    /// 86400; while time is left it logs " NO ADS TIMER ACTIVE".
    static void SetNoAdsTimerValue(int storedSeconds, float idleSeconds);

    static constexpr int kMaxSeconds = 86400;

    /// Rewarded videos counted towards the timer.
    int noAdsTimerVideosWatched = 0;
    /// Seconds left on the timer, at most 86400.
    int noAdsTimerValue = 0;
    /// Ads turned off from outside the game.
    bool adsDisabledExternally = false;
};

}  // namespace game
