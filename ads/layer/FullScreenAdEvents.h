#pragma once

#include <memory>
#include <string>

#include "ads/layer/FullScreenAdProvider.h"
#include "ads/layer/GameClock.h"
#include "ads/policies/AdBlocker.h"
#include "eng/core/Event.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// Whether the policies allow showing, and the ad the provider last reported loaded.
struct AdAvailability {
    bool IsAllowed = false;
    sdk::AdInfoPtr LoadedAd;
    bool IsAvailable() const { return IsAllowed && LoadedAd != nullptr; }
};

/// A full-screen front end's events: the provider's events, each moved to the main thread's posted work before it
/// changes anything, and the availability, re-read once a second.
class FullScreenAdEvents final : public sdk::IRewardedAdEvents {
public:
    /// `traceFormat` names the format in the trace ("interstitial", "rewarded").
    FullScreenAdEvents(std::shared_ptr<ITypedAdBlocker> adBlocker, std::shared_ptr<IFullScreenAdProvider> provider,
                       std::shared_ptr<IGameClock> clock, std::shared_ptr<sdk::ILogger> logger,
                       std::string traceFormat);
    ~FullScreenAdEvents() override;

    /// Subscribes to the provider and starts the one-second tick.
    void Initialize();
    /// Undoes `Initialize`.
    void Deinitialize();
    /// The tick's step: re-reads the policies and raises the change of availability, if any.
    void OnEverySecond();
    const AdAvailability& Availability() const { return availability_; }

    eng::EventToken AddAdAvailabilityChanged(sdk::AdAvailabilityHandler h) override {
        return adAvailabilityChanged_.Add(std::move(h));
    }
    void RemoveAdAvailabilityChanged(eng::EventToken t) override { adAvailabilityChanged_.Remove(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler h) override { return adShown_.Add(std::move(h)); }
    void RemoveAdShown(eng::EventToken t) override { adShown_.Remove(t); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler h) override { return adShowFailed_.Add(std::move(h)); }
    void RemoveAdShowFailed(eng::EventToken t) override { adShowFailed_.Remove(t); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler h) override { return adHidden_.Add(std::move(h)); }
    void RemoveAdHidden(eng::EventToken t) override { adHidden_.Remove(t); }
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler h) override { return adRewardEarned_.Add(std::move(h)); }
    void RemoveAdRewardEarned(eng::EventToken t) override { adRewardEarned_.Remove(t); }

    /// Raises the show failure at once (a refused show, which never reached the provider).
    void RaiseAdShowFailed(const sdk::AdInfoPtr& info) { adShowFailed_.Invoke(info); }

private:
    /// Runs `step` in the next posted-work phase, guarded; nothing once the relay is gone.
    void Post(std::function<void()> step);
    void OnLoaded(const sdk::AdInfoPtr& info);
    void OnShown(const sdk::AdInfoPtr& info);
    void OnShowFailed(const sdk::AdInfoPtr& info);
    void OnHidden(const sdk::AdInfoPtr& info);
    void OnRewardEarned(const sdk::AdInfoPtr& info, const sdk::AdRewardPtr& reward);

    eng::Event<FullScreenAdEvents, const sdk::AdInfoPtr&, bool> adAvailabilityChanged_;
    eng::Event<FullScreenAdEvents, const sdk::AdInfoPtr&> adShown_;
    eng::Event<FullScreenAdEvents, const sdk::AdInfoPtr&> adShowFailed_;
    eng::Event<FullScreenAdEvents, const sdk::AdInfoPtr&> adHidden_;
    eng::Event<FullScreenAdEvents, const sdk::AdInfoPtr&, const sdk::AdRewardPtr&> adRewardEarned_;
    std::shared_ptr<ITypedAdBlocker> adBlocker_;
    std::shared_ptr<IFullScreenAdProvider> provider_;
    std::shared_ptr<IGameClock> clock_;
    std::shared_ptr<sdk::ILogger> logger_;
    AdAvailability availability_;
    bool reportedAvailable_ = false;
    std::unique_ptr<eng::CancellationTokenSource> tick_;
    std::string traceFormat_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    eng::EventToken loadedToken_, shownToken_, showFailedToken_, hiddenToken_, rewardToken_;
    bool initialized_ = false;
};

}  // namespace ads
