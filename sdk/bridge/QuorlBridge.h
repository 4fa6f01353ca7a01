#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/task/Task.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/bridge/IQuorlVantleAds.h"
#include "sdk/bridge/IQuorlVantleAnalytics.h"
#include "sdk/bridge/IQuorlVantleInitialization.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/InitializationStatus.h"
#include "sdk/core/VideoAdReward.h"
#include "sdk/core/analytics/IAttributionService.h"

namespace sdk {

/// The SDK bridge behind `QuorlVantle::Bridge`: the SDK's two start-up phases, the ad operations (forwarded to
/// the ads layer) and the analytics operations.
class QuorlBridge : public IQuorlVantleInitialization, public IQuorlVantleAds, public IQuorlVantleAnalytics {
public:
    /// What the ads layer plugs in: building it (second phase) and starting it (once online).
    struct AdvertsHooks {
        std::function<void()> createAdverts;
        std::function<eng::Task<void>()> initializeAdverts;
    };

    QuorlBridge();

    // ---- initialisation ----
    eng::EventToken AddInitialized(std::function<void()> handler) override;
    void RemoveInitialized(eng::EventToken token) override;
    void ValidateIntegration() override;
    bool IsInitialized() const override { return status_.IsInitialized(); }
    bool IsPreInitializationCompleted() const override { return preInitializationCompleted_; }
    eng::EventToken AddPreInitializationCompleted(std::function<void()> handler) override;
    void RemovePreInitializationCompleted(eng::EventToken token) override;
    eng::Task<void> InitializeAsync() override;
    /// The first start-up phase (privacy, identifiers, manifest, push, then every pre-initialization gate);
    /// true when it succeeded. Runs once; later calls share it.
    eng::Task<bool> PreInitializeAsync();

    /// A gate the first phase waits for; one that fails is logged and skipped.
    void AddPreInitializationGate(std::string name, std::function<eng::Task<void>()> gate);
    void AddAttributionService(std::shared_ptr<analytics::IAttributionService> service);
    void SetAdvertsHooks(AdvertsHooks hooks) { adverts_ = std::move(hooks); }
    /// The ads layer, set by the `createAdverts` hook once it is built; null before.
    void SetAdverts(std::shared_ptr<IAdverts> adverts);
    IAdverts* Adverts() const { return advertsLayer_.get(); }
    InitializationStatus& Status() { return status_; }

    // ---- ads (forwarded to the ads layer; with none, nothing is shown and nothing is available) ----
    void LoadExtraRewardedVideoAd(const std::string&) override {}
    void LoadHighValueRewardedVideoAd() override {}
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) override;
    void ShowHighValueRewardedVideoAd(const std::string& placementName) override;
    bool IsRewardedVideoAdAvailable(const std::string& placementId) const override;
    bool IsHighValueRewardedVideoAdAvailable() const override;
    void LoadBanner(const std::string& placementId) override;
    void LoadBanner(const eng::Color& bannerBackgroundColor) override;
    void LoadBanner(const eng::Color& bannerBackgroundColor, const std::string& placementId) override;
    void LoadBanner(bridge::BannerPosition position) override;
    void LoadBanner(bridge::BannerPosition position, const std::string& placementId) override;
    void LoadBanner(bridge::BannerSize size) override;
    void LoadBanner(bridge::BannerSize size, const std::string& placementId) override;
    void LoadBanner(bridge::BannerSize size, bridge::BannerPosition position, const std::string& placementId,
                    const eng::Color& bannerBackgroundColor) override;
    /// The meta packages' form: size and position as their numbers, the colour as text (not used).
    void LoadBanner(int size, int position, const std::string& placementId, const std::string& backgroundColor);
    void ShowBanner(const std::string& placementId) override;
    void HideBanner(const std::string& placementId) override;
    void DestroyBanner(const std::string& placementId) override;
    int32_t GetBannerHeight(const std::string& placementId) override;
    void SetBannerPosition(bridge::BannerPosition position, const std::string& placementId) override;
    void SetBannerBackgroundColor(const eng::Color& color, const std::string& placementId) override;
    std::vector<BannerData> GetAllDisplayedBannerData() override;
    void LoadExtraInterstitial(const std::string&) override {}
    void LoadHighValueInterstitial() override {}
    void ShowInterstitial(const std::string& placementName, const std::string& placementId) override;
    void ShowHighValueInterstitial(const std::string& placementName) override;
    bool IsInterstitialAvailable(const std::string& placementId) const override;
    bool IsHighValueInterstitialAvailable() const override;

    /// Called by the event hub the first time it is used: wires the ads layer's events to the hub's at once when
    /// the SDK is initialised, else when it reports itself initialised (and, without an ads layer yet, when one
    /// is set).
    void OnEventsFirstUsed();
    /// The ads layer's callbacks, delivered to the hub's ad events (`Events`) of the current world; a test stands
    /// in for the ads layer with them.
    static void DeliverBannerAdLoaded(const AdInfo& info);
    static void DeliverBannerAdLoadFailed(const AdInfo& info);
    static void DeliverInterstitialAdReady(const AdInfo& info);
    static void DeliverInterstitialAdShowSucceeded(const AdInfo& info);
    static void DeliverInterstitialAdShowFailed(const AdInfo& info);
    static void DeliverInterstitialAdClosed(const AdInfo& info);
    static void DeliverRewardedVideoAvailabilityChanged(bool available, const AdInfo& info);
    static void DeliverRewardedVideoAdStarted(const AdInfo& info);
    static void DeliverRewardedVideoAdShowFailed(const AdInfo& info);
    static void DeliverRewardedVideoAdClosed(const AdInfo& info);
    static void DeliverRewardedVideoAdRewarded(const VideoAdReward& reward, const AdInfo& info);

    // ---- analytics ----
    void SetUserAttribute(const std::string& key, const eng::Json& value) override;
    void SetUserAttributes(const eng::Json& attributes) override;
    void TrackResourceEvent(int, const std::string&, float, const std::string&, const std::string&) override {}
    /// Recorded as a design event named by the status and the progression texts ("Complete:World1:Level3"),
    /// the score its dimensions' score.
    void TrackProgressionEvent(int status, const std::string& progression01, int score) override;
    void TrackProgressionEvent(int status, const std::string& progression01, const std::string& progression02,
                               int score) override;
    void TrackProgressionEvent(int status, const std::string& progression01, const std::string& progression02,
                               const std::string& progression03, int score) override;
    void TrackErrorEvent(int severity, const std::string& message) override;
    /// Recorded exactly as `Analytics::DesignEvent` records one, the value as its dimensions' score.
    void TrackDesignEvent(const std::string& eventName, double value) override;
    void TrackAdEvent(int, int, const std::string&, const std::string&) override {}
    void TrackAdRevenue(const AdRevenueData& revenue) override;
    void TrackAttributionEvent(const std::string& eventName, const eng::Json& arguments) override;
    void TrackAttributionEventWithPartnerParameters(const std::string& eventName, const eng::Json& partnerParameters,
                                                    const eng::Json& arguments) override;

private:
    struct Gate {
        std::string name;
        std::function<eng::Task<void>()> wait;
    };
    static eng::Task<bool> RunFirstPhase(QuorlBridge* self);
    static eng::Task<void> RunSecondPhase(QuorlBridge* self);
    static eng::Task<void> RunConnectivity(QuorlBridge* self);
    void OnlineStart();

    InitializationStatus status_;
    std::shared_ptr<ILogger> logger_;
    bool preInitializationCompleted_ = false;
    eng::Event<QuorlBridge> preInitializationCompletedEvent_;
    std::optional<eng::Task<bool>> firstPhase_;
    std::optional<eng::Task<void>> secondPhase_;
    std::vector<Gate> gates_;
    std::vector<std::shared_ptr<analytics::IAttributionService>> attribution_;
    AdvertsHooks adverts_;
    std::shared_ptr<IAdverts> advertsLayer_;
    eng::EventToken ownInitializedHandler_;
    bool onlineStarted_ = false;

    /// The ads layer when the SDK is initialised and a layer is set; else null (the gate of the ad operations).
    IAdverts* InitializedAdverts() const { return IsInitialized() ? advertsLayer_.get() : nullptr; }
    /// Runs `step` now when initialised, else once at initialisation (steps run in the order they were given).
    void WhenInitialized(std::function<void()> step);
    void SetBannerStyle(bridge::BannerPosition position);
    void WireAdEvents();
    bool adEventsWired_ = false;
    bool adEventsWiringDue_ = false;
};

}  // namespace sdk
