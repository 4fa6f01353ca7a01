/*
 * Relays the banner provider's load results to listeners on the main thread and asks the ad
 * blocker once a second whether a banner may be shown. Initialize subscribes and schedules the
 * tick. A provider callback changes no state itself but hands an action to Post. Deinitialize ends
 * both, after which Initialize can start them again.
 */
#include "ads/layer/BannerAdEvents.h"

#include <exception>

#include "eng/task/MainThread.h"

namespace ads {

BannerAdEvents::BannerAdEvents(std::shared_ptr<ITypedAdBlocker> adBlocker,
                               std::shared_ptr<sdk::IBannerAdProviderEvents> adProviderEvents,
                               std::shared_ptr<IGameClock> gameClock, std::shared_ptr<sdk::ILogger> logger)
    : logger_(std::move(logger)),
      adBlocker_(std::move(adBlocker)),
      adProviderEvents_(std::move(adProviderEvents)),
      gameClock_(std::move(gameClock)) {}

BannerAdEvents::~BannerAdEvents() {
    *alive_ = false;
    Deinitialize();
}

void BannerAdEvents::Initialize() {
    // The token source doubles as the "running" mark: a second subscription would overwrite the
    // stored tokens and leave the first one impossible to remove.
    if (tick_) return;
    loadedToken_ = adProviderEvents_->AddAdLoaded([this](const sdk::AdInfoPtr& adInfo) {
        // Captures the ad by value, since the action runs after the provider's call has returned;
        // it is stored before the event, so listeners already see it in LoadedAd.
        Post([adInfo](BannerAdEvents& self) {
            self.loadedAd_ = adInfo;
            self.adLoaded_.Invoke(adInfo);
        });
    });
    loadFailedToken_ = adProviderEvents_->AddAdLoadFailed([this](const sdk::AdInfoPtr& adInfo) {
        Post([adInfo](BannerAdEvents& self) { self.adLoadFailed_.Invoke(adInfo); });
    });
    tick_ = std::make_unique<eng::CancellationTokenSource>();
    std::weak_ptr<bool> alive = alive_;
    gameClock_->ScheduleCallback(
        [this, alive] {
            if (auto a = alive.lock(); a && *a) OnEverySecond();
        },
        IGameClock::Duration(1.0), tick_->Token());
}

void BannerAdEvents::OnEverySecond() {
    const bool before = IsAvailable();
    isAllowed_ = adBlocker_->CanShowAd();
    if (IsAvailable() != before) availabilityChanged_.Invoke(IsAvailable(), loadedAd_);
}

void BannerAdEvents::MarkAdAsUnloaded() { loadedAd_ = nullptr; }

void BannerAdEvents::Deinitialize() {
    if (!tick_) return;
    adProviderEvents_->RemoveAdLoaded(loadedToken_);
    adProviderEvents_->RemoveAdLoadFailed(loadFailedToken_);
    loadedToken_ = {};
    loadFailedToken_ = {};
    tick_->Cancel();
    tick_.reset();
}

void BannerAdEvents::Post(std::function<void(BannerAdEvents&)> action) {
    std::weak_ptr<bool> alive = alive_;
    eng::PostToMainThread([this, alive, action = std::move(action)] {
        // The pointer can still be locked while the destructor runs, so the flag it clears is
        // tested as well.
        if (auto a = alive.lock(); !a || !*a) return;
        try {
            action(*this);
        } catch (...) {
            logger_->LogError("Exception in a posted banner event.", std::current_exception());
        }
    });
}

}  // namespace ads
