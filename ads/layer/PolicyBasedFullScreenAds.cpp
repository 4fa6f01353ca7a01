/*
 * Runs a full-screen format, interstitial or rewarded, around one stored unit at a time. After
 * initialisation a preload loop waits for the policies and the internet, subscribes to the
 * provider's hides and show failures, and starts the first waterfall run; each of those events
 * then starts another. A show request takes the stored unit out before passing it to the provider.
 * Coroutines that wait receive the clock, a cancellation token and a weak liveness handle as
 * parameters, because they may resume after the front end is gone.
 */
#include "ads/layer/PolicyBasedFullScreenAds.h"

#include "ads/layer/AdTrace.h"
#include "eng/task/MainThread.h"
#include "sdk/core/Analytics.h"

namespace ads {

namespace {
constexpr IGameClock::Duration kOneSecond{1.0};
}  // namespace

template <class TConfig>
PolicyBasedFullScreenAds<TConfig>::PolicyBasedFullScreenAds(std::shared_ptr<IFullScreenAdProvider> provider,
                                                            sdk::configuration::IConfigService& configService,
                                                            std::shared_ptr<ITypedAdBlocker> adBlocker,
                                                            std::shared_ptr<IGameClock> clock,
                                                            std::shared_ptr<IConnectivity> connectivity,
                                                            std::shared_ptr<sdk::ILogger> logger)
    : PolicyBasedFullScreenAds(std::move(provider), configService.GetHandle<TConfig>(), std::move(adBlocker),
                               std::move(clock), std::move(connectivity), std::move(logger)) {}

// Members are built in declaration order: events_ comes first and uses the parameters before later
// initialisers move them, and provider_ and logger_ must precede waterfall_, which reads them. The
// load callback captures the provider instead of this, so a load in flight does not reach back
// into the front end.
template <class TConfig>
PolicyBasedFullScreenAds<TConfig>::PolicyBasedFullScreenAds(
    std::shared_ptr<IFullScreenAdProvider> provider,
    std::shared_ptr<sdk::configuration::IConfigHandle<TConfig>> configHandle,
    std::shared_ptr<ITypedAdBlocker> adBlocker, std::shared_ptr<IGameClock> clock,
    std::shared_ptr<IConnectivity> connectivity, std::shared_ptr<sdk::ILogger> logger)
    : events_(adBlocker, provider, clock, logger, FullScreenFormat<TConfig>::TraceName),
      adBlocker_(std::move(adBlocker)),
      provider_(std::move(provider)),
      clock_(std::move(clock)),
      connectivity_(std::move(connectivity)),
      logger_(std::move(logger)),
      waterfall_([p = provider_](const std::string& adUnitId) { return LoadAndTrace(p, adUnitId); },
                 std::move(configHandle), logger_) {}

template <class TConfig>
PolicyBasedFullScreenAds<TConfig>::~PolicyBasedFullScreenAds() {
    // Cancelled first, so that waiting coroutines stop. The two provider subscriptions exist only
    // once preloading_ is set, and they capture this, so they must not outlive the object.
    lifetime_.Cancel();
    if (preloading_) {
        provider_->RemoveAdShowFailed(showFailedToken_);
        provider_->RemoveAdHidden(hiddenToken_);
    }
}

// Static, with its own shared reference to the provider and its own copy of the unit, so both last
// until the load completes.
template <class TConfig>
eng::Task<bool> PolicyBasedFullScreenAds<TConfig>::LoadAndTrace(std::shared_ptr<IFullScreenAdProvider> provider,
                                                                std::string adUnitId) {
    const bool ok = co_await provider->LoadAdAsync(adUnitId);
    if (eng::Trace::Enabled()) TraceAd("load", FullScreenFormat<TConfig>::TraceName, "", adUnitId, {{"ok", ok}});
    co_return ok;
}

template <class TConfig>
eng::Task<void> PolicyBasedFullScreenAds<TConfig>::InitializeAsync() {
    return Initialize(this);
}

template <class TConfig>
eng::Task<void> PolicyBasedFullScreenAds<TConfig>::Initialize(PolicyBasedFullScreenAds* self) {
    co_await self->provider_->InitializeAsync();
    self->events_.Initialize();
    // Not awaited: initialisation completes even while the policies or the connection still hold
    // preloading back. A show request in that time gets the policy or the missing ad as its
    // reason, not ModuleNotInitialized.
    Preload(self, self->alive_, self->clock_, self->lifetime_.Token());
    self->initialized_ = true;
}

template <class TConfig>
eng::Task<void> PolicyBasedFullScreenAds<TConfig>::Preload(PolicyBasedFullScreenAds* self, std::weak_ptr<char> alive,
                                                           std::shared_ptr<IGameClock> clock,
                                                           eng::CancellationToken cancel) {
    while (!(self->adBlocker_->CanPreloadAd() && self->connectivity_->IsInternetReachable())) {
        const bool waited = co_await clock->Delay(kOneSecond, cancel);
        // Checked before the loop condition reads self again, since the front end may have been
        // destroyed during the wait.
        if (!waited || alive.expired()) co_return;
    }
    // Tells the destructor that there are subscriptions to remove, and lets ReviveSpentWaterfall()
    // act.
    self->preloading_ = true;
    self->showFailedToken_ =
        self->provider_->AddAdShowFailed([self](const sdk::AdInfoPtr&) { self->RestartOnMainThread(); });
    self->hiddenToken_ = self->provider_->AddAdHidden([self](const sdk::AdInfoPtr&) { self->RestartOnMainThread(); });
    self->StartWaterfallRun();
}

template <class TConfig>
void PolicyBasedFullScreenAds<TConfig>::RestartOnMainThread() {
    // Posted like the relay's events, so the relay has cleared the shown ad before the next run begins.
    eng::PostToMainThread([this, alive = std::weak_ptr<char>(alive_)] {
        // The front end may be destroyed between posting and running; nothing of this may be
        // touched before the check.
        if (!alive.lock()) return;
        try {
            StartWaterfallRun();
        } catch (...) {
            logger_->LogError(std::current_exception(), nullptr);
        }
    });
}

template <class TConfig>
void PolicyBasedFullScreenAds<TConfig>::StartWaterfallRun() {
    RunWaterfall(this, alive_, clock_, lifetime_.Token());
}

template <class TConfig>
eng::Task<void> PolicyBasedFullScreenAds<TConfig>::RunWaterfall(PolicyBasedFullScreenAds* self,
                                                                std::weak_ptr<char> alive,
                                                                std::shared_ptr<IGameClock> clock,
                                                                eng::CancellationToken cancel) {
    // Only the connection is asked here; the preload policy is checked in Preload(), before the
    // first run.
    while (!self->connectivity_->IsInternetReachable()) {
        const bool waited = co_await clock->Delay(kOneSecond, cancel);
        if (!waited || alive.expired()) co_return;
    }
    // Held in a local first, so the result is stored only after the front end is known to be still
    // alive.
    std::optional<AdPlacementConfig> loaded = co_await self->waterfall_.LoadAd(cancel);
    // Runs overlap (a show failure, then a hide): one that found nothing leaves another's unit in place.
    if (loaded && !alive.expired()) self->loadedAdConfig_ = std::move(loaded);
}

template <class TConfig>
void PolicyBasedFullScreenAds<TConfig>::ReviveSpentWaterfall() {
    // Acts only when preloading has begun and no unit is loaded or loading, so a revival never
    // adds to a run already in the waterfall.
    if (!preloading_ || loadedAdConfig_ || waterfall_.IsInProgress()) return;
    const double now = clock_->TimeSinceStartup().count();
    // After a revival at 100 seconds, a request at 120 returns here and one at 130 goes on. The
    // first request finds no earlier time and passes.
    if (lastRevivalAt_ && now - *lastRevivalAt_ < kSpentRetrySeconds) return;
    lastRevivalAt_ = now;
    // A no-fill streak must not end the format for the process: a show request re-arms the waterfall.
    waterfall_.ResetFailedAttempts();
    logger_->LogInfo("Nothing is loaded or loading: the show request starts a new waterfall run.");
    StartWaterfallRun();
}

// The first failing check gives the reason, and the check for a stored unit must come before the
// provider is asked about it.
template <class TConfig>
bool PolicyBasedFullScreenAds<TConfig>::IsAdAvailable(sdk::AdUnavailableReason& reason) {
    if (!initialized_) {
        reason = sdk::AdUnavailableReason::ModuleNotInitialized;
        return false;
    }
    if (!adBlocker_->CanShowAd()) {
        reason = sdk::AdUnavailableReason::RejectedByAdPolicy;
        return false;
    }
    if (!loadedAdConfig_) {
        reason =
            waterfall_.IsInProgress() ? sdk::AdUnavailableReason::AdLoading : sdk::AdUnavailableReason::AdNotLoaded;
        return false;
    }
    if (provider_->CanShowAd(loadedAdConfig_->AdUnitId)) {
        reason = sdk::AdUnavailableReason::Unknown;
        return true;
    }
    reason = sdk::AdUnavailableReason::RejectedByAdProvider;
    return false;
}

template <class TConfig>
bool PolicyBasedFullScreenAds<TConfig>::IsAdAvailable() {
    sdk::AdUnavailableReason reason;
    return IsAdAvailable(reason);
}

template <class TConfig>
bool PolicyBasedFullScreenAds<TConfig>::IsHighValueAdAvailable() {
    // The order matters: a true IsAdAvailable() guarantees that loadedAdConfig_ holds a value when
    // it is read.
    return IsAdAvailable() && loadedAdConfig_->IsHighValue;
}

template <class TConfig>
void PolicyBasedFullScreenAds<TConfig>::ShowAd(const std::string& placementName) {
    const std::string& adTypeName = provider_->AnalyticsAdTypeName();
    const char* format = FullScreenFormat<TConfig>::TraceName;
    sdk::Analytics::Ads().UserTriesToShowAnAd(placementName, adTypeName);
    // The unit may be missing when the show is refused, yet the traces and the failure event still
    // need a string.
    const std::string loadedUnit = loadedAdConfig_ ? loadedAdConfig_->AdUnitId : std::string();
    if (eng::Trace::Enabled()) TraceAd("request", format, placementName, loadedUnit);

    sdk::AdUnavailableReason reason;
    if (!IsAdAvailable(reason)) {
        const std::string_view reasonName = sdk::AdUnavailableReasonName(reason);
        sdk::Analytics::Ads().AdShowFailed(placementName, reason, adTypeName);
        logger_->LogError("Ad show failed: " + std::string(reasonName));
        if (eng::Trace::Enabled()) TraceAd("showFailed", format, placementName, loadedUnit, {{"reason", reasonName}});
        // The event raised next goes out through the relay, not the provider, so it does not
        // trigger RestartOnMainThread(); without this call a refused show would start no new run.
        ReviveSpentWaterfall();
        events_.RaiseAdShowFailed(std::make_shared<AdInfo>(loadedUnit, placementName));
        return;
    }
    // Copied out and cleared before the provider is called. A hide or failure that follows can
    // start a run that stores the next unit, and clearing afterwards could throw that one away.
    const AdPlacementConfig unit = *loadedAdConfig_;
    loadedAdConfig_.reset();
    sdk::Analytics::Ads().AdProviderShowRequest(placementName, adTypeName);
    logger_->LogTrace("Requesting ShowAd from the Ad Provider. Ad Id:" + unit.AdUnitId);
    provider_->ShowAd(unit.AdUnitId, placementName);
}

// The header declares these instantiations extern and the member bodies live here, so another
// format needs its own line here as well as a FullScreenFormat specialisation.
template class PolicyBasedFullScreenAds<InterstitialWaterfallConfig>;
template class PolicyBasedFullScreenAds<RewardedWaterfallConfig>;

}  // namespace ads
