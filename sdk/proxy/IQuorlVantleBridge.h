/*
 * Declares the abstract boundary between the meta packages and the game: calls go in through one
 * interface, and ad events come back through handlers registered on the other. The last interface
 * joins the two, so a single object serves both directions.
 */
#pragma once

#include <string>

#include "sdk/proxy/ProxyHandler.h"
#include "sdk/proxy/ProxyTypes.h"

namespace QuorlVantleProxy {

/// What the meta packages may ask of the SDK.
class IQuorlVantleBridge {
public:
    virtual ~IQuorlVantleBridge() = default;
    // Both parameters are strings, so swapping name and id still compiles; the name comes first
    // here, while the availability query takes just the id.
    virtual void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) = 0;
    virtual bool IsRewardedVideoAdAvailable(const std::string& placementId) = 0;
    virtual void TrackDesignEvent(const std::string& eventName, float eventValue) = 0;
};

using AdInfoHandler = Handler<const AdInfo&>;
using AvailabilityHandler = Handler<bool, const AdInfo&>;
using RewardHandler = Handler<const VideoAdReward&, const AdInfo&>;

/// The ad events the meta packages may listen to (`add_`/`remove_` of each event).
class IEvents {
public:
    virtual ~IEvents() = default;
    // Removal depends on handler equality. A handler bound to an object and method can be rebuilt
    // to remove it, but one made from a callable needs a kept copy: wrapping the same lambda twice
    // gives two different tokens.
    virtual void add_onRewardedVideoAdClosedEvent(const AdInfoHandler& h) = 0;
    virtual void remove_onRewardedVideoAdClosedEvent(const AdInfoHandler& h) = 0;
    virtual void add_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) = 0;
    virtual void remove_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) = 0;
    virtual void add_onRewardedVideoAdStartedEvent(const AdInfoHandler& h) = 0;
    virtual void remove_onRewardedVideoAdStartedEvent(const AdInfoHandler& h) = 0;
    // Handlers receive the reward first and the ad's details second.
    virtual void add_onRewardedVideoAdRewardedEvent(const RewardHandler& h) = 0;
    virtual void remove_onRewardedVideoAdRewardedEvent(const RewardHandler& h) = 0;
    virtual void add_onInterstitialAdOpenedEvent(const AdInfoHandler& h) = 0;
    virtual void remove_onInterstitialAdOpenedEvent(const AdInfoHandler& h) = 0;
    virtual void add_onInterstitialAdClosedEvent(const AdInfoHandler& h) = 0;
    virtual void remove_onInterstitialAdClosedEvent(const AdInfoHandler& h) = 0;
};

/// The meta runtime's view of the game's implementation.
class IMetaServicesQuorlVantleProxy : public IQuorlVantleBridge, public IEvents {
public:
    // A concrete class must define this as well as the three bridge calls and the twelve event
    // functions before it can be created.
    virtual void Inject() = 0;
};

}  // namespace QuorlVantleProxy
