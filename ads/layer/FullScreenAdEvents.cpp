/*
 * Turns a full-screen provider's callbacks into main-thread events and tracks whether an ad can be
 * shown. Initialize subscribes to the provider and starts a one-second tick; each callback goes
 * through Post to its On... step, which updates the loaded ad or raises the matching event. The
 * tick combines the loaded ad with the blocker's verdict and reports changes. Deinitialize drops
 * the subscriptions and cancels the tick.
 */
#include "ads/layer/FullScreenAdEvents.h"

#include "ads/layer/AdTrace.h"
#include "eng/task/MainThread.h"

namespace ads {

FullScreenAdEvents::FullScreenAdEvents(std::shared_ptr<ITypedAdBlocker> adBlocker,
                                       std::shared_ptr<IFullScreenAdProvider> provider,
                                       std::shared_ptr<IGameClock> clock, std::shared_ptr<sdk::ILogger> logger,
                                       std::string traceFormat)
    : adBlocker_(std::move(adBlocker)),
      provider_(std::move(provider)),
      clock_(std::move(clock)),
      logger_(std::move(logger)),
      traceFormat_(std::move(traceFormat)) {}

// The provider is shared and may outlive this object, and its handlers capture a bare pointer to
// it, so they have to be removed here.
FullScreenAdEvents::~FullScreenAdEvents() { Deinitialize(); }

void FullScreenAdEvents::Initialize() {
    // Subscribing twice would deliver each event twice and lose the first set of tokens.
    if (initialized_) return;
    initialized_ = true;
    // The posted step holds its own copy of the ad pointer, because the handler's reference need
    // not last until the queue runs.
    loadedToken_ =
        provider_->AddAdLoaded([this](const sdk::AdInfoPtr& info) { Post([this, info] { OnLoaded(info); }); });
    shownToken_ = provider_->AddAdShown([this](const sdk::AdInfoPtr& info) { Post([this, info] { OnShown(info); }); });
    showFailedToken_ =
        provider_->AddAdShowFailed([this](const sdk::AdInfoPtr& info) { Post([this, info] { OnShowFailed(info); }); });
    hiddenToken_ =
        provider_->AddAdHidden([this](const sdk::AdInfoPtr& info) { Post([this, info] { OnHidden(info); }); });
    rewardToken_ = provider_->AddAdRewardEarned([this](const sdk::AdInfoPtr& info, const sdk::AdRewardPtr& reward) {
        Post([this, info, reward] { OnRewardEarned(info, reward); });
    });
    tick_ = std::make_unique<eng::CancellationTokenSource>();
    clock_->ScheduleCallback(
        [this, alive = std::weak_ptr<char>(alive_)] {
            // The weak pointer expires with the relay, so a late tick does nothing.
            if (alive.lock()) OnEverySecond();
        },
        IGameClock::Duration(1.0), tick_->Token());
}

void FullScreenAdEvents::Deinitialize() {
    if (!initialized_) return;
    initialized_ = false;
    provider_->RemoveAdLoaded(loadedToken_);
    provider_->RemoveAdShown(shownToken_);
    provider_->RemoveAdShowFailed(showFailedToken_);
    provider_->RemoveAdHidden(hiddenToken_);
    provider_->RemoveAdRewardEarned(rewardToken_);
    // The cancelled source stays in place until the next Initialize replaces it.
    if (tick_) tick_->Cancel();
}

void FullScreenAdEvents::Post(std::function<void()> step) {
    // Always queued, also when the provider already reports on the main thread: a provider's event never changes
    // the front end's state inside the provider's own call.
    eng::PostToMainThread([alive = std::weak_ptr<char>(alive_), logger = logger_, step = std::move(step)] {
        if (!alive.lock()) return;
        try {
            step();
        } catch (...) {
            // Uses the captured logger rather than the member, so logging works even if the step
            // destroyed the relay.
            logger->LogError(std::current_exception(), nullptr);
        }
    });
}

// Raises nothing by itself: listeners learn of the new ad from the next tick, and only if the
// policies allow it.
void FullScreenAdEvents::OnLoaded(const sdk::AdInfoPtr& info) { availability_.LoadedAd = info; }

void FullScreenAdEvents::OnShown(const sdk::AdInfoPtr& info) {
    // A shown ad is used up. It is cleared before the event, so a listener that reads Availability
    // no longer finds it.
    availability_.LoadedAd = nullptr;
    if (eng::Trace::Enabled()) TraceAd("show", traceFormat_, info);
    adShown_.Invoke(info);
}

void FullScreenAdEvents::OnShowFailed(const sdk::AdInfoPtr& info) {
    // A failed show uses up the ad too; availability returns only with another load.
    availability_.LoadedAd = nullptr;
    if (eng::Trace::Enabled()) TraceAd("showFailed", traceFormat_, info, {{"reason", "ProviderShowFailed"}});
    adShowFailed_.Invoke(info);
}

// Leaves the loaded ad alone, since the next one may have arrived while this one was on screen.
void FullScreenAdEvents::OnHidden(const sdk::AdInfoPtr& info) {
    if (eng::Trace::Enabled()) TraceAd("hidden", traceFormat_, info);
    adHidden_.Invoke(info);
}

void FullScreenAdEvents::OnRewardEarned(const sdk::AdInfoPtr& info, const sdk::AdRewardPtr& reward) {
    if (eng::Trace::Enabled())
        TraceAd("reward", traceFormat_, info,
                {{"reward", reward ? reward->Name() : std::string()}, {"amount", reward ? reward->Amount() : 0}});
    // A missing reward is traced as an empty name and 0, but listeners still receive the null
    // pointer and must check it.
    adRewardEarned_.Invoke(info, reward);
}

void FullScreenAdEvents::OnEverySecond() {
    // Compared with what the last tick reported, not with the state now: a show clears the loaded ad between two
    // ticks, and that drop must still be reported.
    availability_.IsAllowed = adBlocker_->CanShowAd();
    const bool isAvailable = availability_.IsAvailable();
    // Example: true was reported, then a show clears the ad; the next tick computes false and
    // raises the drop. If a new ad loads before that tick, both values are true and nothing is
    // raised.
    if (isAvailable == reportedAvailable_) return;
    // Stored before the event, so a listener that throws or calls OnEverySecond again does not
    // cause the same change to be raised twice.
    reportedAvailable_ = isAvailable;
    if (eng::Trace::Enabled())
        TraceAd("availability", traceFormat_, availability_.LoadedAd, {{"available", isAvailable}});
    // When availability is false the ad may still be set: that means the policies refuse it, while
    // null means none is loaded.
    adAvailabilityChanged_.Invoke(availability_.LoadedAd, isAvailable);
}

}  // namespace ads
