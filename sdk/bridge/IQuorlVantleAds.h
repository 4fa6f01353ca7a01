#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/math/Color.h"
#include "sdk/core/BannerData.h"

namespace sdk {

/// The SDK's ad operations for the game and the meta packages. Before the SDK is initialised, shows, hides and
/// availability answer nothing (false, 0, an empty list), while banner loads and banner style changes wait for
/// it. Placement ids are accepted and not used.
class IQuorlVantleAds {
public:
    virtual ~IQuorlVantleAds() = default;

    virtual void LoadExtraRewardedVideoAd(const std::string& placementId) = 0;
    virtual void LoadHighValueRewardedVideoAd() = 0;
    virtual void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) = 0;
    virtual void ShowHighValueRewardedVideoAd(const std::string& placementName) = 0;
    virtual bool IsRewardedVideoAdAvailable(const std::string& placementId) const = 0;
    virtual bool IsHighValueRewardedVideoAdAvailable() const = 0;

    virtual void LoadBanner(const std::string& placementId) = 0;
    virtual void LoadBanner(const eng::Color& bannerBackgroundColor) = 0;
    virtual void LoadBanner(const eng::Color& bannerBackgroundColor, const std::string& placementId) = 0;
    virtual void LoadBanner(bridge::BannerPosition position) = 0;
    virtual void LoadBanner(bridge::BannerPosition position, const std::string& placementId) = 0;
    virtual void LoadBanner(bridge::BannerSize size) = 0;
    virtual void LoadBanner(bridge::BannerSize size, const std::string& placementId) = 0;
    /// Waits for the SDK's initialisation; then sets the banner's position and loads it (size, placement id and
    /// colour are not used).
    virtual void LoadBanner(bridge::BannerSize size, bridge::BannerPosition position, const std::string& placementId,
                            const eng::Color& bannerBackgroundColor) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;
    virtual void DestroyBanner(const std::string& placementId) = 0;
    /// In screen pixels; 0 when no banner is shown.
    virtual int32_t GetBannerHeight(const std::string& placementId) = 0;
    virtual void SetBannerPosition(bridge::BannerPosition position, const std::string& placementId) = 0;
    virtual void SetBannerBackgroundColor(const eng::Color& color, const std::string& placementId) = 0;
    virtual std::vector<BannerData> GetAllDisplayedBannerData() = 0;

    virtual void LoadExtraInterstitial(const std::string& placementId) = 0;
    virtual void LoadHighValueInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName, const std::string& placementId) = 0;
    virtual void ShowHighValueInterstitial(const std::string& placementName) = 0;
    virtual bool IsInterstitialAvailable(const std::string& placementId) const = 0;
    virtual bool IsHighValueInterstitialAvailable() const = 0;
};

}  // namespace sdk
