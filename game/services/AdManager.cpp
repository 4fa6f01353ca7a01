/*
 * Turns ad requests into bridge calls and the SDK's callbacks into the game's own events. A
 * rewarded request goes straight to the bridge, and its start, failure, reward and close come back
 * through the `OnSDKRewarded...` handlers, which share `isShowingAd`, `rewardedShows_` and
 * `unrewardedShow_` to tell a normal reward from a late one. An interstitial request may wait on a
 * condition before the show and another after it, and its failure, close or lack of an ad all end
 * in `CloseInterstitial`. `Init` must run before any callback can arrive.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/vendors/MaxSdk.h"
#include "eng/app/Application.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/trace/Trace.h"
#include "game/services/ABManager.h"
#include "game/services/NoAdsTimerManager.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/Events.h"
#include "sdk/core/FirebasePushNotifications.h"
#include "sdk/core/VideoAdReward.h"

namespace game {

namespace {

// Records the request before availability is checked, so an entry does not mean that an ad was
// shown.
void TraceAsk(const char* format, const std::string& placementName) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit("ad", {{"op", "ask"}, {"format", format}, {"placement", placementName}});
}

// A failing handler is reported and the raise goes on, so one screen's fault cannot keep the flow (or another
// screen's reward) from hearing the result.
void LogHandlerFailure(const char* eventName, const std::exception_ptr& failure) {
    std::string what = "unknown exception";
    try {
        // An `exception_ptr` gives no access to its exception, so it is rethrown here to read the
        // message; whatever is not a `std::exception` keeps the default text.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    eng::Debug::LogError(eng::Format("A handler of AdManager.{0} failed: {1}", eventName, what));
}

// Without an `ABManager` instance the high-value path counts as off and the normal ads are used.
bool HighValueRewarded() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->HighValueAdsRV();
}

bool HighValueInterstitial() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->HighValuesAdsIS();
}

}  // namespace

AdManager::AdManager() : audioBannerInMobiPlacements{"5209736184027"}, bridge_(std::make_shared<SdkAdBridge>()) {}

void AdManager::SetBridge(std::shared_ptr<IAdBridge> bridge) {
    // Null falls back to the SDK bridge, so `bridge_` can be dereferenced everywhere without a
    // check.
    bridge_ = bridge ? std::move(bridge) : std::make_shared<SdkAdBridge>();
}

void AdManager::Init() {
    sdk::Events::onBannerAdLoadedEvent().Add<&AdManager::OnBannerAdLoadedEvent>(this);
    sdk::Events::onInterstitialAdShowSucceededEvent().Add<&AdManager::OnSDKInterstitialShowSucceded>(this);
    sdk::Events::onInterstitialAdShowFailedEvent().Add<&AdManager::OnSDKInterstitialFailed>(this);
    sdk::Events::onInterstitialAdClosedEvent().Add<&AdManager::OnSDKInterstitialClosed>(this);
    sdk::Events::onRewardedVideoAdStartedEvent().Add<&AdManager::OnSDKRewardedOpen>(this);
    sdk::Events::onRewardedVideoAdShowFailedEvent().Add<&AdManager::OnSDKRewardedFail>(this);
    sdk::Events::onRewardedVideoAdRewardedEvent().Add<&AdManager::OnSDKRewardedSuccess>(this);
    sdk::Events::onRewardedVideoAdClosedEvent().Add<&AdManager::OnSDKRewardedClosed>(this);
    // An SDK that is already initialised may have raised its event before this point, so the
    // set-up runs directly instead of waiting for it.
    if (bridge_->IsInitialized())
        OnInitialized();
    else
        sdk::Events::onInitialized().Add<&AdManager::OnInitialized>(this);
}

void AdManager::OnInitialized() {
    // Guards against a repeated initialised event, which would otherwise join the banner callback
    // and load the ads again.
    if (initialized_) return;
    initialized_ = true;
    // The mediation service exists only once the ads layer is built, so its own banner callback is joined here.
    mediation_ = bridge_->Mediation();
    if (mediation_) mediation_->Banner.Loaded.Add<&AdManager::OnMediationBannerLoaded>(this);
    LoadBanner();
    if (HighValueInterstitial()) bridge_->LoadHighValueInterstitial();
    if (HighValueRewarded()) bridge_->LoadHighValueRewardedVideoAd();
    if (!eng::Application::isEditor()) sdk::FirebasePushNotifications::EnablePushNotifications();
}

// ---------------------------------------------------------------- rewarded

bool AdManager::IsRVReady() const { return bridge_->IsInitialized() && bridge_->IsRewardedVideoAdAvailable(); }

void AdManager::ShowRewarded(const std::string& placementName) {
    TraceAsk("rewarded", placementName);
    if (!bridge_->IsInitialized()) return;
    // The state is set before the bridge is called, so a result reported from inside that call is
    // not overwritten afterwards. The show number rises only when a video is really asked for, not
    // on a request that finds none.
    if (HighValueRewarded() && bridge_->IsHighValueRewardedVideoAdAvailable()) {
        isShowingAd = true;
        ++rewardedShows_;
        currentShowRewarded_ = false;
        bridge_->ShowHighValueRewardedVideoAd(placementName);
        return;
    }
    if (bridge_->IsRewardedVideoAdAvailable()) {
        isShowingAd = true;
        ++rewardedShows_;
        currentShowRewarded_ = false;
        bridge_->ShowRewardedVideoAd(placementName);
    }
}

void AdManager::ReportRewardedVideoResult(bool rewarded) {
    RewardedVideoCompleted.InvokeGuarded(
        [](const std::exception_ptr& e) { LogHandlerFailure("RewardedVideoCompleted", e); }, rewarded);
}

void AdManager::OnSDKRewardedOpen(const sdk::AdInfo&) {
    // The ads layer opens no show while an earlier one may still be on screen: a newer show open means the one
    // that closed without its reward is gone for good.
    if (unrewardedShow_ != 0 && unrewardedShow_ != rewardedShows_) unrewardedShow_ = 0;
}

void AdManager::OnSDKRewardedFail(const sdk::AdInfo&) {
    // `unrewardedShow_` is left alone: a newer show that failed never opened, so the earlier one
    // may still pay.
    isShowingAd = false;
    ReportRewardedVideoResult(false);
}

// Example: show 3 timed out and its reward comes later. `isShowingAd` is false, so `lateShow`
// takes 3 and `unrewardedShow_` returns to 0, which keeps a second callback from paying the same
// show again. The order is then `RewardPaid`, `RewardedVideoCompleted` with true,
// `LateRewardEarned` with 3. In a normal show `lateShow` is 0 and the last step is skipped.
void AdManager::OnSDKRewardedSuccess(const sdk::VideoAdReward&, const sdk::AdInfo&) {
    // A reward with no show open, after a show closed without one, is that show's, paid late.
    const uint64_t lateShow = !isShowingAd ? std::exchange(unrewardedShow_, 0) : 0;
    if (!lateShow) currentShowRewarded_ = true;
    isShowingAd = false;
    RewardPaid.Invoke();
    ReportRewardedVideoResult(true);
    if (!lateShow) return;
    eng::Debug::LogWarning(eng::Format("AdManager: rewarded show {0} paid its reward after it had closed", lateShow));
    LateRewardEarned.InvokeGuarded([](const std::exception_ptr& e) { LogHandlerFailure("LateRewardEarned", e); },
                                   lateShow);
}

void AdManager::OnSDKRewardedClosed(const sdk::AdInfo& info) {
    // Ended by the layer's close time-out before its reward: the player may still be watching, and the reward may
    // still come. A close by the player is final.
    if (info.ClosedByTimeOut && isShowingAd && !currentShowRewarded_) unrewardedShow_ = rewardedShows_;
    // `unrewardedShow_` is settled before the report, so a handler that hears false can already
    // ask `RewardMayStillCome`. After a paid reward this false still follows the earlier true.
    isShowingAd = false;
    ReportRewardedVideoResult(false);
}

// ---------------------------------------------------------------- interstitial

bool AdManager::InterstitialAvailable() const {
    if (!bridge_->IsInitialized()) return false;
    if (HighValueInterstitial() && bridge_->IsHighValueInterstitialAvailable()) return true;
    return bridge_->IsInterstitialAvailable();
}

void AdManager::ShowInterstitial(const std::string& placementName) {
    // Raised before the condition is read, because a handler may install
    // `InterstitialPreCondition` for this very request.
    InterstitialAttempted.Invoke();
    TraceAsk("interstitial", placementName);
    if (!InterstitialPreCondition)
        ExecuteInterstitial(placementName);
    else
        StartRoutine(WaitCondition(InterstitialPreCondition, placementName, true));
}

// Availability is asked here, after any wait, since it may have changed meanwhile. With no ad to
// show, the request ends through `CloseInterstitial` like a shown one, so callers waiting for
// completion are not left hanging.
void AdManager::ExecuteInterstitial(const std::string& placementName) {
    if (bridge_->IsInitialized()) {
        if (HighValueInterstitial() && bridge_->IsHighValueInterstitialAvailable()) {
            isShowingAd = true;
            bridge_->ShowHighValueInterstitial(placementName);
            return;
        }
        if (bridge_->IsInterstitialAvailable()) {
            isShowingAd = true;
            bridge_->ShowInterstitial(placementName);
            return;
        }
    }
    eng::Debug::LogWarning(eng::Format("Interstitial [{0}] not ready yet!", placementName));
    CloseInterstitial();
}

void AdManager::CloseInterstitial() {
    isShowingAd = false;
    // Comes before the post-condition is read, so a handler can still set or clear it for this
    // request.
    InterstitialBeforePostCondition.Invoke();
    if (InterstitialPostCondition)
        StartRoutine(WaitCondition(InterstitialPostCondition, std::string(), false));
    else
        RaiseInterstitialCompleted();
}

void AdManager::RaiseInterstitialCompleted() {
    InterstitialCompleted.InvokeGuarded(
        [](const std::exception_ptr& e) { LogHandlerFailure("InterstitialCompleted", e); });
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's string could dangle during the wait. `thenShow` selects the half of
// the request to resume: true shows the ad, false raises the completion.
eng::Coroutine AdManager::WaitCondition(std::function<bool()> condition, std::string placementName, bool thenShow) {
    if (condition) co_yield eng::WaitUntil(condition);
    if (thenShow)
        ExecuteInterstitial(placementName);
    else
        RaiseInterstitialCompleted();
}

// Nothing to update: `isShowingAd` was set when the show was asked for.
void AdManager::OnSDKInterstitialShowSucceded(const sdk::AdInfo&) {}
void AdManager::OnSDKInterstitialFailed(const sdk::AdInfo&) { CloseInterstitial(); }
void AdManager::OnSDKInterstitialClosed(const sdk::AdInfo&) { CloseInterstitial(); }

// ---------------------------------------------------------------- banner

void AdManager::LoadBanner() {
    const ABManager* ab = ABManager::Instance();
    bridge_->LoadBanner(ab && ab->BannerAtTheTop() ? IAdBridge::kBannerTop : IAdBridge::kBannerBottom);
}

void AdManager::ShowBanner() {
    const NoAdsTimerManager* noAds = NoAdsTimerManager::Instance();
    // Without a `NoAdsTimerManager` instance the banner stays unshown.
    if (noAds && noAds->AdsEnabled()) bridge_->ShowBanner();
}

void AdManager::HideBanner() { bridge_->HideBanner(); }

void AdManager::ChangeBannerPosition(int position) { bridge_->SetBannerPosition(position); }

// Each load goes through `ShowBanner`, so the no-ads timer is checked again every time.
void AdManager::OnBannerAdLoadedEvent(const sdk::AdInfo&) { ShowBanner(); }

void AdManager::OnMediationBannerLoaded(const std::string& adUnitId, const ads::vendors::MaxAdInfo& info) {
    eng::Debug::Log("Banner ad loaded");
    // Banners with sound must not refresh into the player's ears; each load pauses its own unit for a while.
    if (!mediation_ || std::find(audioBannerInMobiPlacements.begin(), audioBannerInMobiPlacements.end(),
                                 info.NetworkPlacement) == audioBannerInMobiPlacements.end())
        return;
    mediation_->StopBannerAutoRefresh(adUnitId);
    StartRoutine(StartRefreshWithDelay(adUnitId));
}

// Holds its own copy of the unit id, as the callback's reference may be gone when the pause ends.
eng::Coroutine AdManager::StartRefreshWithDelay(std::string adUnitId) {
    co_yield eng::WaitForSeconds{kAudioBannerRefreshPause};
    if (mediation_) mediation_->StartBannerAutoRefresh(adUnitId);
}

// ---------------------------------------------------------------- analytics

void AdManager::SuggestRewarded(const std::string& placementName) {
    sdk::Analytics::RewardedAdSuggested(placementName);
}

}  // namespace game
