#include "game/services/NoAdsTimerManager.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Log.h"
#include "game/services/AdManager.h"

namespace game {

namespace {
void HideBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}
}  // namespace

NoAdsTimerManager::NoAdsTimerManager() {
    // Never empty, so a raise always has a list to walk, as listeners come and go with the panel.
    OnTimePass.Add([](int) {});
}

void NoAdsTimerManager::NoAdsTimerVideoWatched() {
    ++noAdsTimerVideosWatched;
    if (noAdsTimerVideosWatched >= kVideosForPeriod) ActivateNoAdsTimer();
}

void NoAdsTimerManager::ActivateNoAdsTimer() {
    noAdsTimerValue = NOADS_TIMER_MAX_VALUE;
    HideBanner();
    StartCountdown();
}

void NoAdsTimerManager::SetNoAdsTimerValue(int storedSeconds, float idleSeconds) {
    // In double and clamped before narrowing: a clock set far off gives idle times beyond any int.
    const double idle = std::isfinite(idleSeconds) ? std::trunc(static_cast<double>(idleSeconds)) : 0.0;
    const double left = static_cast<double>(storedSeconds) - idle;
    noAdsTimerValue = static_cast<int>(std::clamp(left, 0.0, static_cast<double>(NOADS_TIMER_MAX_VALUE)));
    if (left > 0) {
        eng::Debug::Log(" NO ADS TIMER ACTIVE");
        HideBanner();
        StartCountdown();
        return;
    }
    // The period ran out while the game was away: it is over, so the videos count from 0 again rather than one
    // more video starting a new day without ads.
    if (noAdsTimerVideosWatched >= kVideosForPeriod) noAdsTimerVideosWatched = 0;
}

void NoAdsTimerManager::NoAdsTimerElapsed() {
    noAdsTimerVideosWatched = 0;
    noAdsTimerValue = 0;
    OnTimePass.Invoke(0);
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void NoAdsTimerManager::StartCountdown() {
    // One countdown at a time: a restore at resume replaces the one that ran before the pause.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

eng::Coroutine NoAdsTimerManager::Countdown() {
    OnTimePass.Invoke(noAdsTimerValue);
    while (noAdsTimerValue > 0) {
        co_yield eng::WaitForSecondsRealtime{1.0f};
        --noAdsTimerValue;
        OnTimePass.Invoke(noAdsTimerValue);
    }
    countdown_ = {};
    NoAdsTimerElapsed();
}

}  // namespace game
