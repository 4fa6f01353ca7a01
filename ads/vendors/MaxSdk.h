#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/vendors/VendorObject.h"
#include "eng/core/Event.h"
#include "eng/math/Color.h"

// The ad mediation service's SDK surface, as the providers call it. The simulated service (SimulatedMaxSdk) stands
// in for the phone's; tests may install another. Callbacks are posted to the main thread, never raised inside a call.
namespace ads::vendors {

enum class MaxAdLoadState { AdLoadNotAttempted = 0, AdLoaded = 1, FailedToLoadAd = 2 };
std::string_view MaxAdLoadStateName(MaxAdLoadState state);

/// One mediated network's answer in a waterfall.
struct MaxNetworkResponse {
    std::string NetworkName;
    MaxAdLoadState AdLoadState = MaxAdLoadState::AdLoadNotAttempted;
    int64_t LatencyMillis = 0;
    /// The error as text; empty when none.
    std::string Error;
};

struct MaxWaterfallInfo {
    std::string Name;
    std::string TestName;
    int64_t LatencyMillis = 0;
    /// A null entry is a response the service did not fill in.
    std::vector<std::optional<MaxNetworkResponse>> NetworkResponses;
};

/// The service's ad information.
struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    /// -1 when the service could not tell the revenue.
    double Revenue = 0;
    std::string RevenuePrecision;
    std::optional<MaxWaterfallInfo> WaterfallInfo;
};

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
    std::optional<MaxWaterfallInfo> WaterfallInfo;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = true;
};

enum class MaxBannerPosition { TopCenter, BottomCenter };

/// (x, y, width, height) in density-independent units, y measured from the top of the screen.
struct MaxRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class IMaxSdk;

/// The callbacks of one full-screen format, in the order the providers subscribe to them.
struct MaxFullScreenCallbacks {
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> Clicked;
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> Displayed;
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> Loaded;
    eng::Event<IMaxSdk, const std::string&, const MaxErrorInfo&> LoadFailed;
    eng::Event<IMaxSdk, const std::string&, const MaxErrorInfo&, const MaxAdInfo&> DisplayFailed;
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> Hidden;
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> RevenuePaid;
    /// Rewarded format only.
    eng::Event<IMaxSdk, const std::string&, const MaxReward&, const MaxAdInfo&> RewardReceived;
};

struct MaxBannerCallbacks {
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> Clicked;
    eng::Event<IMaxSdk, const std::string&, const MaxErrorInfo&> LoadFailed;
    eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&> Loaded;
};

class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;

    MaxFullScreenCallbacks Interstitial;
    MaxFullScreenCallbacks Rewarded;
    MaxBannerCallbacks Banner;
    eng::Event<IMaxSdk, const MaxSdkConfiguration&> SdkInitialized;

protected:
    /// An implementation delivers the SDK's callbacks (those above) through this.
    template <class... Args, class... Values>
    static void Deliver(const eng::Event<IMaxSdk, Args...>& callback, Values&&... values) {
        callback.Invoke(std::forward<Values>(values)...);
    }

public:
    // ---- SDK-wide ----
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;

    // ---- interstitial ----
    virtual void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                    VendorObjectPtr value) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    // ---- rewarded ----
    virtual void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  VendorObjectPtr value) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // ---- banner (creating a banner starts its load) ----
    virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    /// Accepted before the unit's banner is created (a bid is set before the load).
    virtual void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                              VendorObjectPtr value) = 0;
    /// None clears the placement.
    virtual void SetBannerPlacement(const std::string& adUnitId, const std::optional<std::string>& placement) = 0;
    virtual void SetBannerCustomData(const std::string& adUnitId, const std::string& customData) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const eng::Color& color) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual MaxRect GetBannerLayout(const std::string& adUnitId) = 0;
    virtual float GetScreenDensity() = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
};

}  // namespace ads::vendors
