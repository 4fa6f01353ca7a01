#pragma once

#include <memory>

#include "sdk/proxy/IQuorlVantleBridge.h"

namespace QuorlVantleProxy {

/// Does nothing: no videos, nothing tracked.
class DummyQuorlVantleBridge : public IQuorlVantleBridge {
public:
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    void TrackDesignEvent(const std::string&, float) override {}
};

/// Keeps its subscribers and never raises; they move to the real events when those are injected.
class DummyEvents : public IEvents {
public:
    void add_onRewardedVideoAdClosedEvent(const AdInfoHandler& h) override { closed_.Add(h); }
    void remove_onRewardedVideoAdClosedEvent(const AdInfoHandler& h) override { closed_.Remove(h); }
    void add_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) override { availability_.Add(h); }
    void remove_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) override {
        availability_.Remove(h);
    }
    void add_onRewardedVideoAdStartedEvent(const AdInfoHandler& h) override { started_.Add(h); }
    void remove_onRewardedVideoAdStartedEvent(const AdInfoHandler& h) override { started_.Remove(h); }
    void add_onRewardedVideoAdRewardedEvent(const RewardHandler& h) override { rewarded_.Add(h); }
    void remove_onRewardedVideoAdRewardedEvent(const RewardHandler& h) override { rewarded_.Remove(h); }
    void add_onInterstitialAdOpenedEvent(const AdInfoHandler& h) override { opened_.Add(h); }
    void remove_onInterstitialAdOpenedEvent(const AdInfoHandler& h) override { opened_.Remove(h); }
    void add_onInterstitialAdClosedEvent(const AdInfoHandler& h) override { interstitialClosed_.Add(h); }
    void remove_onInterstitialAdClosedEvent(const AdInfoHandler& h) override { interstitialClosed_.Remove(h); }

    /// Subscribes every kept handler, in subscription order per event, to `target` and forgets them.
    void MoveTo(IEvents& target);

private:
    HandlerList<const AdInfo&> closed_, started_, opened_, interstitialClosed_;
    HandlerList<bool, const AdInfo&> availability_;
    HandlerList<const VideoAdReward&, const AdInfo&> rewarded_;
};

/// Where the meta packages reach the SDK: the bridge and the event source of the current world. Until the game
/// injects its implementation they are the do-nothing defaults.
class QuorlVantleProxy {
public:
    static IQuorlVantleBridge* Instance();
    static IEvents* Events();
    /// Stores the bridge; none is ignored.
    static void InjectImplementation(std::shared_ptr<IQuorlVantleBridge> bridge);
    /// Stores the event source; none is ignored. Handlers the packages gave the defaults move to it, so a
    /// package that subscribed early still hears the ads.
    static void InjectEventsImplementation(std::shared_ptr<IEvents> events);
};

}  // namespace QuorlVantleProxy
