#pragma once

#include <memory>
#include <string>

#include "eng/math/RectInt.h"
#include "eng/task/Task.h"
#include "sdk/ads/AdPayloads.h"
#include "sdk/ads/BannerStyle.h"

// What the ads layer's front ends see of a format's ad source (the mediation providers, the dummies, the stand-by
// providers). Events are subscribe/unsubscribe pairs: a provider may ignore a subscription it never raises
// (it then returns an empty token).
namespace sdk {

class IInterstitialAdProviderEvents {
public:
    virtual ~IInterstitialAdProviderEvents() = default;
    virtual eng::EventToken AddAdLoaded(AdInfoHandler handler) = 0;
    virtual void RemoveAdLoaded(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdLoadFailed(AdInfoHandler handler) = 0;
    virtual void RemoveAdLoadFailed(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdShown(AdInfoHandler handler) = 0;
    virtual void RemoveAdShown(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdShowFailed(AdInfoHandler handler) = 0;
    virtual void RemoveAdShowFailed(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdHidden(AdInfoHandler handler) = 0;
    virtual void RemoveAdHidden(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdClicked(AdInfoHandler handler) = 0;
    virtual void RemoveAdClicked(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdRevenuePaid(AdRevenueHandler handler) = 0;
    virtual void RemoveAdRevenuePaid(eng::EventToken token) = 0;
};

class IInterstitialAdProvider : public IInterstitialAdProviderEvents {
public:
    /// Called once by the ads layer before any load.
    virtual eng::Task<void> InitializeAsync() = 0;
    /// Whether the unit's loaded ad can be shown now.
    virtual bool CanShowAd(const std::string& adId) = 0;
    /// Shows the unit's loaded ad; the outcome comes as events.
    virtual void ShowAd(const std::string& adId, const std::string& placementName) = 0;
    /// Loads one ad of the unit: true when loaded and accepted.
    virtual eng::Task<bool> LoadAdAsync(const std::string& adUnitId) = 0;
};

class IRewardedAdProviderEvents : public IInterstitialAdProviderEvents {
public:
    virtual eng::EventToken AddAdRewardEarned(AdRewardHandler handler) = 0;
    virtual void RemoveAdRewardEarned(eng::EventToken token) = 0;
};

class IRewardedAdProvider : public IRewardedAdProviderEvents {
public:
    virtual eng::Task<void> InitializeAsync() = 0;
    virtual bool CanShowAd(const std::string& adId) = 0;
    virtual void ShowAd(const std::string& adId, const std::string& placementName) = 0;
    virtual eng::Task<bool> LoadAdAsync(const std::string& adUnitId) = 0;
};

class IBannerAdProviderEvents {
public:
    virtual ~IBannerAdProviderEvents() = default;
    virtual eng::EventToken AddAdLoaded(AdInfoHandler handler) = 0;
    virtual void RemoveAdLoaded(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdLoadFailed(AdInfoHandler handler) = 0;
    virtual void RemoveAdLoadFailed(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdClicked(AdInfoHandler handler) = 0;
    virtual void RemoveAdClicked(eng::EventToken token) = 0;
    virtual eng::EventToken AddAdRevenuePaid(AdRevenueHandler handler) = 0;
    virtual void RemoveAdRevenuePaid(eng::EventToken token) = 0;
};

class IBannerAdProvider : public IBannerAdProviderEvents {
public:
    virtual eng::Task<void> InitializeAsync() = 0;
    virtual bool CanShowAd(const std::string& adUnitId) = 0;
    virtual void ShowAd(const std::string& adUnitId) = 0;
    virtual void HideAd(const std::string& adUnitId) = 0;
    virtual void DestroyAd(const std::string& adUnitId) = 0;
    /// The created banner's style, or null when the unit has no banner.
    virtual std::shared_ptr<const IReadOnlyBannerStyle> GetAdStyle(const std::string& adUnitId) = 0;
    virtual void SetAdStyle(const std::string& adUnitId, const IReadOnlyBannerStyle& style) = 0;
    virtual eng::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                        const IReadOnlyBannerStyle& style) = 0;
    /// (x, y, width, height) in screen pixels, origin at the bottom-left corner of the screen.
    virtual eng::RectInt GetAdRect(const std::string& adUnitId) = 0;
};

}  // namespace sdk
