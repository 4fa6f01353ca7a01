#pragma once

#include <functional>
#include <memory>

#include "ads/layer/GameClock.h"
#include "ads/policies/AdBlocker.h"
#include "eng/core/Event.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// The banner front end's events: the provider's load results, re-raised on the main thread, and once a second
/// whether the loaded banner may be shown.
class BannerAdEvents final : public sdk::IBannerAdEvents {
public:
    /// (available, the loaded banner or null).
    using AvailabilityHandler = std::function<void(bool, const sdk::AdInfoPtr&)>;

    BannerAdEvents(std::shared_ptr<ITypedAdBlocker> adBlocker,
                   std::shared_ptr<sdk::IBannerAdProviderEvents> adProviderEvents,
                   std::shared_ptr<IGameClock> gameClock, std::shared_ptr<sdk::ILogger> logger);
    ~BannerAdEvents() override;
    BannerAdEvents(const BannerAdEvents&) = delete;
    BannerAdEvents& operator=(const BannerAdEvents&) = delete;

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler handler) override { return adLoaded_.Add(std::move(handler)); }
    void RemoveAdLoaded(eng::EventToken token) override { adLoaded_.Remove(token); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler handler) override {
        return adLoadFailed_.Add(std::move(handler));
    }
    void RemoveAdLoadFailed(eng::EventToken token) override { adLoadFailed_.Remove(token); }
    /// Raised by the one-second tick when the verdict "policies allow and a banner is loaded" flips.
    eng::EventToken AddAdAvailabilityChanged(AvailabilityHandler handler) {
        return availabilityChanged_.Add(std::move(handler));
    }
    void RemoveAdAvailabilityChanged(eng::EventToken token) { availabilityChanged_.Remove(token); }

    /// Follows the provider's load results and starts the one-second tick.
    void Initialize();
    /// Forgets the loaded banner at once, without an event.
    void MarkAdAsUnloaded();
    /// Stops following the provider and stops the tick.
    void Deinitialize();

    bool IsAllowed() const { return isAllowed_; }
    const sdk::AdInfoPtr& LoadedAd() const { return loadedAd_; }
    bool IsAvailable() const { return isAllowed_ && loadedAd_ != nullptr; }

private:
    void OnEverySecond();
    /// Runs `action` in the next posted-work phase, even on the main thread; a failure is logged and dropped.
    void Post(std::function<void(BannerAdEvents&)> action);

    eng::Event<BannerAdEvents, const sdk::AdInfoPtr&> adLoaded_;
    eng::Event<BannerAdEvents, const sdk::AdInfoPtr&> adLoadFailed_;
    eng::Event<BannerAdEvents, bool, const sdk::AdInfoPtr&> availabilityChanged_;
    std::shared_ptr<sdk::ILogger> logger_;
    std::shared_ptr<ITypedAdBlocker> adBlocker_;
    std::shared_ptr<sdk::IBannerAdProviderEvents> adProviderEvents_;
    std::shared_ptr<IGameClock> gameClock_;
    bool isAllowed_ = false;
    sdk::AdInfoPtr loadedAd_;
    std::unique_ptr<eng::CancellationTokenSource> tick_;
    eng::EventToken loadedToken_;
    eng::EventToken loadFailedToken_;
    // Posted actions and the tick outlive nothing: they check this before touching the object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
