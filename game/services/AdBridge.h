#pragma once

#include <string>

namespace ads::vendors {
class IMaxSdk;
}

namespace game {

/// The SDK bridge's ad operations as the game's facade calls them. `SdkAdBridge` forwards to
/// `sdk::QuorlVantle::Bridge()`; tests hand the facade their own, so availability can be set without an ads layer.
class IAdBridge {
public:
    /// The bridge's positions: TOP 0, BOTTOM 1.
    static constexpr int kBannerTop = 0;
    static constexpr int kBannerBottom = 1;

    virtual ~IAdBridge() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsRewardedVideoAdAvailable() const = 0;
    virtual bool IsHighValueRewardedVideoAdAvailable() const = 0;
    virtual void ShowRewardedVideoAd(const std::string& placementName) = 0;
    virtual void ShowHighValueRewardedVideoAd(const std::string& placementName) = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsHighValueInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void ShowHighValueInterstitial(const std::string& placementName) = 0;
    virtual void LoadHighValueInterstitial() = 0;
    virtual void LoadHighValueRewardedVideoAd() = 0;
    /// `position` is `kBannerTop` or `kBannerBottom`.
    virtual void LoadBanner(int position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void SetBannerPosition(int position) = 0;
    /// The mediation service, for its own banner callback and refresh switches; null while the ads layer is not
    /// built (offline runs, tests without vendors).
    virtual ads::vendors::IMaxSdk* Mediation() const = 0;
};

/// The facade's bridge in play: the SDK bridge of the current world.
class SdkAdBridge final : public IAdBridge {
public:
    bool IsInitialized() const override;
    bool IsRewardedVideoAdAvailable() const override;
    bool IsHighValueRewardedVideoAdAvailable() const override;
    void ShowRewardedVideoAd(const std::string& placementName) override;
    void ShowHighValueRewardedVideoAd(const std::string& placementName) override;
    bool IsInterstitialAvailable() const override;
    bool IsHighValueInterstitialAvailable() const override;
    void ShowInterstitial(const std::string& placementName) override;
    void ShowHighValueInterstitial(const std::string& placementName) override;
    void LoadHighValueInterstitial() override;
    void LoadHighValueRewardedVideoAd() override;
    void LoadBanner(int position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetBannerPosition(int position) override;
    ads::vendors::IMaxSdk* Mediation() const override;
};

}  // namespace game
