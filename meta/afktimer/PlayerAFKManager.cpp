/*
 * Measures how long the player stays idle in real seconds, then runs a visible countdown that ends
 * by calling the interstitial callback. OnUpdate drives two chained timers: currentAfkTimer grows
 * while counting is allowed, and currentIsTimer grows once the idle threshold is reached and an ad
 * may be shown. Ad events and app pause or focus changes take named holds on kit::TimeScale, and
 * while one of these is held both timers are kept at zero. OnUpdate does nothing until Initialize
 * has supplied the callbacks.
 */
#include "meta/afktimer/PlayerAFKManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "eng/app/Application.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/scene/Facades.h"
#include "kit/TimeScale.h"
#include "meta/afktimer/AFKTimerPackage.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace meta {

namespace {

constexpr std::string_view kPlacement = "AFK IS";
// IsPaused and OnDestroy walk this list, so a new hold must be added here too; otherwise it would
// neither pause the timers nor be released at the end.
constexpr std::array<std::string_view, 5> kHolds{PlayerAFKManager::kHoldAppPaused, PlayerAFKManager::kHoldFocusLost,
                                                 PlayerAFKManager::kHoldRewardedVideo,
                                                 PlayerAFKManager::kHoldInterstitial, PlayerAFKManager::kHoldPaused};

// Real seconds of this frame whatever the time scale; nothing while the scale is 0 (dividing would give NaN).
float RealFrameSeconds() {
    const float scale = eng::Time::TimeScale();
    // At scale 0.5 a frame delta of 0.01 gives 0.02 real seconds, so slow motion does not stretch
    // the idle wait.
    return scale > 0 ? eng::Time::DeltaTime() / scale : 0.0f;
}

}  // namespace

void PlayerAFKManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The base check destroys a duplicate at once; going on would subscribe a dead object to the
    // ad events.
    if (!IsAlive()) return;
    ShowCountdown(false);
    eng::Objects::DontDestroyOnLoad(gameObject());
    Subscribe(true);
    MetaServices::PackageAnalyticsInstalled(afktimer::PackageId);
}

void PlayerAFKManager::OnDestroy() {
    Subscribe(false);
    // A freeze it took must not outlive it; at the app's end nothing runs any more.
    if (eng::Application::isQuitting()) return;
    for (std::string_view hold : kHolds) kit::TimeScale::Release(hold);
}

void PlayerAFKManager::Subscribe(bool subscribe) {
    // Keeps adding and removing paired, so no handler is added twice.
    if (subscribed_ == subscribe) return;
    QuorlVantleProxy::IEvents* events = QuorlVantleProxy::QuorlVantleProxy::Events();
    // subscribed_ stays unchanged here, so a later call can try again.
    if (!events) return;
    using QuorlVantleProxy::AdInfoHandler;
    const AdInfoHandler opened = AdInfoHandler::Of<&PlayerAFKManager::OnInterstitialOpened>(this);
    const AdInfoHandler closed = AdInfoHandler::Of<&PlayerAFKManager::OnInterstitialClosed>(this);
    const AdInfoHandler started = AdInfoHandler::Of<&PlayerAFKManager::OnRewardedVideoStarted>(this);
    const AdInfoHandler videoClosed = AdInfoHandler::Of<&PlayerAFKManager::OnRewardedVideoClosed>(this);
    if (subscribe) {
        events->add_onInterstitialAdOpenedEvent(opened);
        events->add_onInterstitialAdClosedEvent(closed);
        events->add_onRewardedVideoAdStartedEvent(started);
        events->add_onRewardedVideoAdClosedEvent(videoClosed);
    } else {
        events->remove_onInterstitialAdOpenedEvent(opened);
        events->remove_onInterstitialAdClosedEvent(closed);
        events->remove_onRewardedVideoAdStartedEvent(started);
        events->remove_onRewardedVideoAdClosedEvent(videoClosed);
    }
    subscribed_ = subscribe;
}

void PlayerAFKManager::Initialize(PlayerAFKParameters settings, Predicate canShowInterstitial,
                                  Predicate canCountAfkTimer, ShowInterstitial showInterstitial) {
    // Stored first, because the other overload reads parameters.enabled.
    parameters = settings;
    Initialize(std::move(canShowInterstitial), std::move(canCountAfkTimer), std::move(showInterstitial));
}

void PlayerAFKManager::Initialize(Predicate canShowInterstitial, Predicate canCountAfkTimer,
                                  ShowInterstitial showInterstitial) {
    canShowInterstitial_ = std::move(canShowInterstitial);
    canCountAfkTimer_ = std::move(canCountAfkTimer);
    showInterstitial_ = std::move(showInterstitial);
    // Only its own pause: a freeze of the app or a video still on screen stays until its end.
    SetIsPaused(false);
    ResetTimers();
    MetaServices::PackageAnalyticsEnabled(afktimer::PackageId, parameters.enabled);
    gameObject()->SetActive(parameters.enabled);
    initialized_ = true;
}

bool PlayerAFKManager::IsPaused() const {
    // Most frames nothing holds the time scale: one question then, rather than one per hold.
    if (!kit::TimeScale::IsHeld()) return false;
    // Holds of other owners do not count as a pause: the timers are kept, but RealFrameSeconds
    // adds nothing at scale 0.
    return std::any_of(kHolds.begin(), kHolds.end(), [](std::string_view h) { return kit::TimeScale::IsHeldBy(h); });
}

void PlayerAFKManager::SetHeld(std::string_view hold, bool held) {
    if (held) {
        // Hidden here because OnUpdate returns early during a pause and would leave the countdown
        // on screen.
        ShowCountdown(false);
        ResetTimers();
        kit::TimeScale::Hold(hold);
    } else {
        kit::TimeScale::Release(hold);
    }
}

void PlayerAFKManager::SetCurrentAfkTimer(float seconds) {
    currentAfkTimer = seconds;
    // Dropping below the idle threshold also cancels the ad countdown: with afkTimer at 10,
    // setting 9 clears currentIsTimer while setting 10 keeps it.
    if (currentAfkTimer < parameters.afkTimer) currentIsTimer = 0;
}

float PlayerAFKManager::RemainingTime() const { return std::max(parameters.isTimer - currentIsTimer, 0.0f); }

bool PlayerAFKManager::CanShowInterstitial() const {
    // The show callback is required, while a missing predicate counts as permission.
    return showInterstitial_ && (!canShowInterstitial_ || canShowInterstitial_());
}

bool PlayerAFKManager::CanCountAfkTimer() const {
    // A held button or touch counts as activity, and the predicate is not even asked.
    if (eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0) return false;
    return !canCountAfkTimer_ || canCountAfkTimer_();
}

void PlayerAFKManager::OnUpdate() {
    if (!initialized_) return;
    if (IsPaused()) {
        ResetTimers();
        return;
    }
    if (!CanCountAfkTimer())
        SetCurrentAfkTimer(0);
    else
        SetCurrentAfkTimer(currentAfkTimer + RealFrameSeconds());
    const bool canShow = CanShowInterstitial();
    // Only the countdown restarts; the idle time is kept, so the countdown can begin again as soon
    // as an ad may be shown.
    if (!canShow) currentIsTimer = 0;
    if (AfkThresholdReached() && canShow) {
        currentIsTimer += RealFrameSeconds();
        // Entered only when the countdown appears, so the suggestion is reported once per
        // countdown and not every frame.
        if (!CountdownShown()) {
            ShowCountdown(true);
            MetaServices::PackageAnalyticsSuggested(afktimer::PackageId, true);
        }
        // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when the time has run out.
        adsTimerText_.Set("Ads in ", static_cast<int>(std::ceil(RemainingTime())));
        if (eng::ui::Label* label = countdownText.Get()) label->SetText(adsTimerText_.ToString());
        if (RemainingTime() <= 0) {
            ShowCountdown(false);
            MetaServices::PackageAnalyticsTriggered(afktimer::PackageId);
            MetaServices::PackageAnalyticsSuggested(afktimer::PackageId, false);
            // Cleared before the callback runs, so the next countdown needs a full idle wait even
            // if no ad opens and no event arrives to reset the timers.
            ResetTimers();
            eng::Debug::Log(kPlacement);
            showInterstitial_(std::string(kPlacement));
        }
    } else if (CountdownShown()) {
        // The player touched, the phase changed or the interstitial went.
        ShowCountdown(false);
        MetaServices::PackageAnalyticsInteracted(afktimer::PackageId);
        MetaServices::PackageAnalyticsSuggested(afktimer::PackageId, false);
    }
}

void PlayerAFKManager::OnApplicationPause(bool paused) {
    ResetTimers();
    // Each cause has its own hold, so regaining focus does not end an app pause that still lasts.
    SetHeld(kHoldAppPaused, paused);
}

void PlayerAFKManager::OnApplicationFocus(bool focused) {
    ResetTimers();
    SetHeld(kHoldFocusLost, !focused);
}

void PlayerAFKManager::OnApplicationQuit() { ResetTimers(); }

void PlayerAFKManager::OnInterstitialOpened(const QuorlVantleProxy::AdInfo&) {
    eng::Debug::Log("AFK IS opened");
    ResetTimers();
    SetHeld(kHoldInterstitial, true);
}

void PlayerAFKManager::OnInterstitialClosed(const QuorlVantleProxy::AdInfo&) {
    eng::Debug::Log("AFK IS closed");
    ResetTimers();
    SetHeld(kHoldInterstitial, false);
}

void PlayerAFKManager::OnRewardedVideoStarted(const QuorlVantleProxy::AdInfo&) {
    eng::Debug::Log("AFK RV started");
    ResetTimers();
    SetHeld(kHoldRewardedVideo, true);
}

void PlayerAFKManager::OnRewardedVideoClosed(const QuorlVantleProxy::AdInfo&) {
    eng::Debug::Log("AFK RV closed");
    ResetTimers();
    SetHeld(kHoldRewardedVideo, false);
}

void PlayerAFKManager::ResetTimers() {
    SetCurrentAfkTimer(0);
    // Needed when afkTimer is 0: SetCurrentAfkTimer(0) then finds nothing below the threshold and
    // leaves this timer alone.
    currentIsTimer = 0;
}

void PlayerAFKManager::ShowCountdown(bool shown) {
    // Recorded even when there is no UI object, so the state does not depend on one being set.
    countdownShown_ = shown;
    if (eng::GameObject* ui = countdownUi.Get(); ui && ui->activeSelf() != shown) ui->SetActive(shown);
}

}  // namespace meta
