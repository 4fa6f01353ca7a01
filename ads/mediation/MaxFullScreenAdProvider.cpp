/*
 * Runs loads and shows of interstitial and rewarded ads through one template, with the traits
 * choosing the vendor calls. A load lists a waiter, asks the vendor and resumes when a vendor
 * callback or a deadline completes that waiter; the monitors then validate the ad. A show stays
 * open until the vendor reports it hidden or failed. If the close deadline passes first, the show
 * is reported as hidden and its unit joins a set of timed-out shows, which blocks new shows while
 * it has entries. InitializeAsync has to run first, since it connects the vendor callbacks.
 */
#include "ads/mediation/MaxFullScreenAdProvider.h"

#include "ads/mediation/MaxAdRecords.h"
#include "ads/mediation/VendorTimeouts.h"
#include "ads/monitors/EventSafeInvoker.h"
#include "ads/vendors/Vendors.h"
#include "eng/core/Format.h"

namespace ads::max {

namespace {

sdk::AdInfoPtr FromVendor(const vendors::MaxAdInfo& adInfo) {
    return AdInfo::Make(adInfo.AdUnitIdentifier, adInfo.Placement);
}

}  // namespace

// The monitors get logger_, not the parameter, which has been moved from by then. This relies on
// logger_ being declared before adMonitor_, because members are initialised in declaration order.
template <class Traits>
MaxFullScreenAdProvider<Traits>::MaxFullScreenAdProvider(std::shared_ptr<sdk::ILogger> logger,
                                                         std::shared_ptr<IMaxInitializer> maxInitializer,
                                                         std::shared_ptr<AdAnalytics> analyticsController,
                                                         std::vector<typename Traits::MonitorPtr> adMonitors)
    : analyticsController_(std::move(analyticsController)),
      logger_(std::move(logger)),
      maxInitializer_(std::move(maxInitializer)),
      adMonitor_(std::move(adMonitors), logger_) {}

template <class Traits>
MaxFullScreenAdProvider<Traits>::~MaxFullScreenAdProvider() = default;

// Connects the vendor callbacks before the first wait, so none raised while the monitors, the
// analytics or the mediation service start is missed. It should run once, as each run adds the
// handlers.
template <class Traits>
eng::Task<void> MaxFullScreenAdProvider<Traits>::InitializeAsync() {
    using Self = MaxFullScreenAdProvider<Traits>;
    vendors::MaxFullScreenCallbacks& callbacks = Traits::Callbacks(vendors::Max());
    callbacks.Clicked.template Add<&Self::OnAdClickedEvent>(this);
    callbacks.Displayed.template Add<&Self::OnAdDisplayedEvent>(this);
    callbacks.Loaded.template Add<&Self::OnAdLoadedEvent>(this);
    callbacks.LoadFailed.template Add<&Self::OnAdLoadFailedEvent>(this);
    callbacks.DisplayFailed.template Add<&Self::OnAdDisplayFailed>(this);
    callbacks.Hidden.template Add<&Self::OnAdHiddenEvent>(this);
    callbacks.RevenuePaid.template Add<&Self::OnAdRevenuePaid>(this);
    if constexpr (Traits::kRewarded) callbacks.RewardReceived.template Add<&Self::OnAdRewardReceivedEvent>(this);
    co_await adMonitor_.Initialize();
    co_await analyticsController_->Initialize();
    co_await maxInitializer_->Initialize();
}

template <class Traits>
bool MaxFullScreenAdProvider<Traits>::CanShowAd(const std::string& adId) {
    return Traits::IsReady(vendors::Max(), adId);
}

// Hands over to Load, which takes the id by value: the coroutine owns its copy, and the caller's
// string may go away during the waits.
template <class Traits>
eng::Task<bool> MaxFullScreenAdProvider<Traits>::LoadAdAsync(const std::string& adUnitId) {
    return Load(adUnitId);
}

template <class Traits>
eng::Task<bool> MaxFullScreenAdProvider<Traits>::Load(std::string adUnitId) {
    auto waiter = std::make_shared<LoadWaiter>(adUnitId);
    // Listed before the vendor is asked, so an answer that arrives while the load is still
    // starting finds its waiter.
    waiters_.push_back(waiter);
    bool result = false;
    {
        // The waiter leaves the hooks on every way out, and only when the load ends.
        struct Unhook {
            MaxFullScreenAdProvider* provider;
            std::shared_ptr<LoadWaiter> waiter;
            ~Unhook() { provider->RemoveWaiter(waiter); }
        } unhook{this, waiter};

        const bool started = co_await TryLoadAd(adUnitId);
        if (started) {
            eng::Task<bool> answered = waiter->result.GetTask();
            // The answer may have come while the start was awaited; then no deadline is needed.
            if (!answered.IsCompleted()) {
                // The waiter holds the deadline, so a strong pointer in the deadline's callback
                // would tie the two into a cycle.
                std::weak_ptr<LoadWaiter> weak = waiter;
                waiter->deadline.Start(VendorTimeouts::LoadSeconds, [this, weak] {
                    auto timedOut = weak.lock();
                    if (!timedOut) return;
                    logger_->LogWarning(eng::Format("The {0} ad of unit {1} did not load within {2} s.",
                                                    Traits::kFormat, timedOut->adUnitId, VendorTimeouts::LoadSeconds));
                    TraceVendorTimeout(Traits::kFormat, timedOut->adUnitId, "load");
                    timedOut->result.TrySetResult(false);
                });
            }
            const bool loaded = co_await answered;
            // Stops the timer before the validation wait, during which the waiter is still alive
            // and a time-out would be logged for a load already answered.
            waiter->deadline.Cancel();
            if (loaded) result = co_await adMonitor_.ValidateAdLoadAsync(adUnitId);
        }
    }
    if (result) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adLoaded_.Invoke(AdInfo::Make(adUnitId, "")); });
    } else {
        adMonitor_.AdLoadConsumed(adUnitId);
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adLoadFailed_.Invoke(AdInfo::Make(adUnitId, "")); });
    }
    co_return result;
}

// Logs a throw from the monitors, the analytics or the vendor and returns false. True means that
// the vendor was asked, not that an ad is there.
template <class Traits>
eng::Task<bool> MaxFullScreenAdProvider<Traits>::TryLoadAd(std::string adUnitId) {
    std::exception_ptr failure;
    try {
        co_await adMonitor_.BeforeAdLoadAsync(adUnitId);
        vendors::IMaxSdk& max = vendors::Max();
        Traits::SetExtraParameter(max, adUnitId, "disable_auto_retries", "true");
        analyticsController_->RegisterAdLoadStarted(adUnitId);
        Traits::Load(max, adUnitId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logger_->LogError(Traits::kLoadStartFailed, failure);
        co_return false;
    }
    co_return true;
}

// Completes the waiters of one unit and leaves the others waiting. With two loads waiting for unit
// A and one for unit B, an answer for A resumes the first two.
template <class Traits>
void MaxFullScreenAdProvider<Traits>::CompleteWaiters(const std::string& adUnitId, bool loaded) {
    if (waiters_.empty()) return;
    // A completed waiter resumes its load at once, which may take it off the list: walk a copy.
    const std::vector<std::shared_ptr<LoadWaiter>> waiting = waiters_;
    for (const auto& waiter : waiting)
        if (waiter->adUnitId == adUnitId) waiter->result.TrySetResult(loaded);
}

// Compares pointers, not unit ids, so a load takes away just its own entry when others wait for
// the same unit. A waiter that is not listed changes nothing.
template <class Traits>
void MaxFullScreenAdProvider<Traits>::RemoveWaiter(const std::shared_ptr<LoadWaiter>& waiter) {
    for (auto it = waiters_.begin(); it != waiters_.end(); ++it) {
        if (*it == waiter) {
            waiters_.erase(it);
            return;
        }
    }
}

// Ends with adShowFailed_ if an earlier show timed out or the monitors refuse the ad. Otherwise it
// asks the vendor to show and records the show as open, with a foreground deadline that leads to
// OnCloseTimeout.
template <class Traits>
void MaxFullScreenAdProvider<Traits>::ShowAd(const std::string& adId, const std::string& placementName) {
    // A show whose close timed out may still be on screen: a second ad would open over it.
    if (!timedOutShows_.empty()) {
        logger_->LogWarning(eng::Format("The {0} ad of unit {1} is not shown: an earlier ad may still be on screen.",
                                        Traits::kFormat, adId));
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adShowFailed_.Invoke(AdInfo::Make(adId, placementName)); });
        return;
    }
    if (!adMonitor_.ValidateAdCanShow(adId)) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adShowFailed_.Invoke(AdInfo::Make(adId, placementName)); });
        // The refused load is given up here, unlike in the return above, which leaves the loaded
        // ad for a later show.
        adMonitor_.AdLoadConsumed(adId);
        return;
    }
    const std::string customData = analyticsController_->MakeFullScreenAdCustomData(adId, placementName);
    // Started before the vendor call, so the tracking already covers an app that dies while the ad
    // opens.
    analyticsController_->StartTrackingAppKilledDuringAd(adId);
    Traits::Show(vendors::Max(), adId, placementName, customData);

    timedOutShows_.erase(adId);
    auto& show = openShows_[adId];
    if (!show) show = std::make_unique<OpenShow>();
    show->placementName = placementName;
    show->deadline.StartInForeground(VendorTimeouts::FullScreenCloseSeconds, [this, adId] { OnCloseTimeout(adId); });
}

// Ends a show that got no closing callback in time: the unit moves from open to timed out, the
// analytics get a hidden record built from the saved placement, and adHidden_ is raised with the
// time-out flag set, so subscribers waiting for the close can go on.
template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnCloseTimeout(const std::string& adUnitId) {
    auto it = openShows_.find(adUnitId);
    if (it == openShows_.end()) return;
    const std::string placementName = it->second->placementName;
    openShows_.erase(it);
    timedOutShows_.insert(adUnitId);
    logger_->LogWarning(eng::Format("The {0} ad of unit {1} did not close within {2} s: its show ends as hidden.",
                                    Traits::kFormat, adUnitId, VendorTimeouts::FullScreenCloseSeconds));
    TraceVendorTimeout(Traits::kFormat, adUnitId, "close");
    vendors::MaxAdInfo closed;
    closed.AdUnitIdentifier = adUnitId;
    closed.Placement = placementName;
    analyticsController_->RegisterAdHidden(adUnitId, closed);
    EventSafeInvoker::SafeInvoke(*logger_, [&] { adHidden_.Invoke(AdInfo::Make(adUnitId, placementName, true)); });
}

// Tells whether the end of the show still has to be reported. False means the time-out has
// reported it, and the unit leaves the blocking set. For example, after a time-out of unit A its
// late hidden callback gets false; when A is shown again and closes in time, the answer is true.
template <class Traits>
bool MaxFullScreenAdProvider<Traits>::EndShow(const std::string& adUnitId) {
    if (timedOutShows_.erase(adUnitId) > 0) return false;
    openShows_.erase(adUnitId);
    return true;
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdLoadedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
    analyticsController_->RegisterAdLoaded(adUnitId, adInfo);
    // Comes last because it resumes the waiting loads at once; the analytics have the result by
    // then.
    CompleteWaiters(adUnitId, true);
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdLoadFailedEvent(const std::string& adUnitId,
                                                          const vendors::MaxErrorInfo& errorInfo) {
    analyticsController_->RegisterAdLoadFailed(adUnitId, errorInfo);
    CompleteWaiters(adUnitId, false);
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdDisplayedEvent(const std::string& adUnitId,
                                                         const vendors::MaxAdInfo& adInfo) {
    adMonitor_.AdLoadConsumed(adUnitId);
    analyticsController_->Helper().StartAdDurationTimer(adUnitId);
    EventSafeInvoker::SafeInvoke(*logger_, [&] { adShown_.Invoke(FromVendor(adInfo)); });
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdDisplayFailed(const std::string& adUnitId, const vendors::MaxErrorInfo&,
                                                        const vendors::MaxAdInfo& adInfo) {
    adMonitor_.AdLoadConsumed(adUnitId);
    // Stands before the time-out check, so the app-killed data is cleared for a late failure too.
    analyticsController_->Helper().ClearAppKilledDuringAdData(adUnitId);
    // A show whose close timed out has ended already.
    if (!EndShow(adUnitId)) return;
    EventSafeInvoker::SafeInvoke(*logger_, [&] { adShowFailed_.Invoke(FromVendor(adInfo)); });
}

// After a time-out the hidden event and its analytics have already been raised, so a late callback
// just frees the unit and logs.
template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdHiddenEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
    if (!EndShow(adUnitId)) {
        logger_->LogInfo(
            eng::Format("The {0} ad of unit {1} closed after its show had timed out.", Traits::kFormat, adUnitId));
        return;
    }
    analyticsController_->RegisterAdHidden(adUnitId, adInfo);
    EventSafeInvoker::SafeInvoke(*logger_, [&] { adHidden_.Invoke(FromVendor(adInfo)); });
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdClickedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
    analyticsController_->Helper().MarkAdAsClicked(adUnitId);
    EventSafeInvoker::SafeInvoke(*logger_, [&] { adClicked_.Invoke(FromVendor(adInfo)); });
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdRevenuePaid(const std::string&, const vendors::MaxAdInfo& adInfo) {
    const sdk::AdRevenueData revenue = ApplovinMaxAdRevenue::CreateAdRevenueData(adInfo);
    if constexpr (Traits::kRewarded) {
        // The rewarded revenue is raised as it is: a subscriber's failure reaches the service's dispatch.
        adRevenuePaid_.Invoke(revenue);
    } else {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adRevenuePaid_.Invoke(revenue); });
    }
}

template <class Traits>
void MaxFullScreenAdProvider<Traits>::OnAdRewardReceivedEvent(const std::string& adUnitId,
                                                              const vendors::MaxReward& reward,
                                                              const vendors::MaxAdInfo& adInfo) {
    // The player watched it: a reward that comes after the show ended by its time-out is still passed on.
    if (timedOutShows_.count(adUnitId) > 0)
        logger_->LogWarning(eng::Format("The {0} ad of unit {1} gave its reward after its show had timed out.",
                                        Traits::kFormat, adUnitId));
    auto adReward = std::make_shared<const AdReward>(reward.Label, reward.Amount, adInfo.Placement);
    EventSafeInvoker::SafeInvoke(*logger_,
                                 [&] { adRewardEarned_.Invoke(FromVendor(adInfo), sdk::AdRewardPtr(adReward)); });
}

// The member definitions are in a source file, so each traits type needs its instantiation here; a
// further ad format without one would fail to link.
template class MaxFullScreenAdProvider<InterstitialProviderTraits>;
template class MaxFullScreenAdProvider<RewardedProviderTraits>;

}  // namespace ads::max
