#pragma once

namespace game {

/// The ads-enabled state: ads are off while the no-ads timer earned by videos runs, or when a value from
/// outside the game turns them off. One state per world.
class NoAdsTimerManager {
public:
    static bool AdsEnabled();
    static NoAdsTimerManager& Current();

    /// Rewarded videos counted towards the timer.
    int noAdsTimerVideosWatched = 0;
    /// Seconds left on the timer, at most 86400.
    int noAdsTimerValue = 0;
    /// Ads turned off from outside the game.
    bool adsDisabledExternally = false;
};

}  // namespace game
