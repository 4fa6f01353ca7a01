#pragma once

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The ads-enabled state: ads are off while the day without ads earned by five "NoAds24H" videos runs, or when a
/// value from outside the game turns them off. The period counts down in real seconds, whatever the time scale.
class NoAdsTimerManager : public kit::SceneSingleton<NoAdsTimerManager> {
public:
    NoAdsTimerManager();

    bool AdsEnabled() const { return noAdsTimerValue <= 0 && !adsDisabledExternally; }
    bool NoAdsTimerActive() const { return noAdsTimerValue > 0; }

    /// Counts one watched no-ads video; the fifth starts a period.
    void NoAdsTimerVideoWatched();
    /// Starts a period of `NOADS_TIMER_MAX_VALUE` seconds: the banner hides and the countdown runs.
    void ActivateNoAdsTimer();
    /// The timer after time away: the stored seconds minus the whole seconds of `idleSeconds`, kept within 0 to
    /// 86400. While time is left it logs " NO ADS TIMER ACTIVE", hides the banner and restarts the countdown; a
    /// period that ran out while away ends here, so the count starts again from 0.
    void SetNoAdsTimerValue(int storedSeconds, float idleSeconds);
    /// Ends a period: count and timer 0, the banner shown again.
    void NoAdsTimerElapsed();

    static constexpr int NOADS_TIMER_MAX_VALUE = 86400;
    /// Videos that earn a period.
    static constexpr int kVideosForPeriod = 5;

    /// Rewarded videos counted towards the timer.
    int noAdsTimerVideosWatched = 0;
    /// Seconds left on the timer, at most 86400.
    int noAdsTimerValue = 0;
    /// Ads turned off from outside the game.
    bool adsDisabledExternally = false;
    /// Every countdown step, with the seconds left.
    eng::Event<NoAdsTimerManager, int> OnTimePass;

private:
    void StartCountdown();
    eng::Coroutine Countdown();

    eng::RoutineHandle countdown_{};
};

}  // namespace game
