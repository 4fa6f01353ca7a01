#pragma once

#include <string>

#include "eng/math/RectInt.h"
#include "eng/task/Task.h"
#include "sdk/ads/AdPayloads.h"
#include "sdk/ads/AdProviders.h"
#include "sdk/ads/BannerStyle.h"

// The ads layer as the SDK bridge and the SDK's ad tracker see it. The ads layer (above the SDK) implements these;
// the bridge holds the layer through `IAdverts` once the layer has been built.
namespace sdk {

class IInterstitialAdEvents {
public:
    virtual ~IInterstitialAdEvents() = default;
    /// (ad info or null, available).
    virtual eng::EventToken AddAdAvailabilityChanged(AdAvailabilityHandler handler) = 0;
    virtual void RemoveAdAvailabilityChanged(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdShown(AdInfoHandler handler) = 0;
    virtual void RemoveAdShown(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdShowFailed(AdInfoHandler handler) = 0;
    virtual void RemoveAdShowFailed(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdHidden(AdInfoHandler handler) = 0;
    virtual void RemoveAdHidden(eng::EventToken token) = 0;
};

class IRewardedAdEvents : public IInterstitialAdEvents {
public:
    virtual eng::EventToken AddAdRewardEarned(AdRewardHandler handler) = 0;
    virtual void RemoveAdRewardEarned(eng::EventToken token) = 0;
};

class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    virtual IInterstitialAdEvents& Events() = 0;
    virtual bool IsAdAvailable() = 0;
    virtual bool IsHighValueAdAvailable() = 0;
    virtual void ShowAd(const std::string& placementName) = 0;
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual IRewardedAdEvents& Events() = 0;
    virtual bool IsAdAvailable() = 0;
    virtual bool IsHighValueAdAvailable() = 0;
    virtual void ShowAd(const std::string& placementName) = 0;
};

class IBannerAdEvents {
public:
    virtual ~IBannerAdEvents() = default;
    virtual eng::EventToken AddAdLoaded(AdInfoHandler handler) = 0;
    virtual void RemoveAdLoaded(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdLoadFailed(AdInfoHandler handler) = 0;
    virtual void RemoveAdLoadFailed(eng::EventToken token) = 0;
};

class IBannerAds {
public:
    virtual ~IBannerAds() = default;
    virtual IBannerAdEvents& Events() = 0;
    virtual IBannerStyle& AdStyle() = 0;
    /// An empty placement name is "none".
    virtual void LoadAd(const std::string& placementName) = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
    /// In screen pixels; all zero when no banner is shown.
    virtual eng::RectInt GetAdRect() = 0;
    virtual void DestroyAd() = 0;
    /// The loaded banner's ad (its unit, no placement), or null when none is loaded.
    virtual AdInfoPtr LoadedAdInfo() { return nullptr; }
};

/// The ads layer: its three front ends and the providers behind them.
class IAdverts {
public:
    virtual ~IAdverts() = default;
    virtual IRewardedAds& Rewarded() = 0;
    virtual IInterstitialAds& Interstitial() = 0;
    virtual IBannerAds& Banner() = 0;
    virtual IInterstitialAdProvider& InterstitialAdProvider() = 0;
    virtual IRewardedAdProvider& RewardedAdProvider() = 0;
    virtual IBannerAdProvider& BannerAdProvider() = 0;
    virtual eng::Task<void> InitializeAsync() = 0;
};

}  // namespace sdk
