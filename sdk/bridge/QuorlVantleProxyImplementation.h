/*
 * Declares the adapter through which the meta packages' ad and analytics calls reach the game's
 * bridge, and through which the hub's ad events come back. Packages that hold only the interface
 * see the overrides; the other virtual members need the concrete type. An add method pairs the
 * package's handler with the token of its hub subscription. The matching remove depends on that
 * pair, because the hub knows the converting handler and not the package's own. These pairs live
 * in the object, so a handler has to be removed through the same object that added it.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/Event.h"
#include "eng/json/Json.h"
#include "sdk/core/ILogger.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace sdk {

/// The game's side of the meta packages' proxy: every call goes to `QuorlVantle::Bridge`, and the SDK hub's ad
/// events reach the packages with the proxy's own records. Each package handler is subscribed once, through a
/// converting handler the dictionaries keep until the package unsubscribes.
class QuorlVantleProxyImplementation : public QuorlVantleProxy::IMetaServicesQuorlVantleProxy,
                                       public std::enable_shared_from_this<QuorlVantleProxyImplementation> {
public:
    using AdInfoHandler = QuorlVantleProxy::AdInfoHandler;
    using AvailabilityHandler = QuorlVantleProxy::AvailabilityHandler;
    using RewardHandler = QuorlVantleProxy::RewardHandler;
    using VoidHandler = QuorlVantleProxy::Handler<>;
    using TextHandler = QuorlVantleProxy::Handler<const std::string&>;

    // No shared pointer owns the object while its constructor runs, so shared_from_this would
    // throw std::bad_weak_ptr here. Publishing the object therefore belongs in Inject, called once
    // an owner exists.
    QuorlVantleProxyImplementation();
    ~QuorlVantleProxyImplementation() override;

    /// Puts this object in both slots of `QuorlVantleProxy`; it must be owned by a shared pointer.
    void Inject() override;

    // The display name comes first and the id second. Both are strings, so swapped arguments still
    // compile.
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) override;
    // Takes the id alone: the value tested here corresponds to the second argument of
    // ShowRewardedVideoAd, not to its first.
    bool IsRewardedVideoAdAvailable(const std::string& placementId) override;
    // The value is a float, which holds whole numbers exactly only up to 16777216; a larger count
    // may be rounded before it leaves the caller.
    void TrackDesignEvent(const std::string& eventName, float eventValue) override;

    // The subscription is keyed by the handler itself, since no token is returned to the package.
    // The remove call must therefore be given the same handler that was added here.
    void add_onRewardedVideoAdClosedEvent(const AdInfoHandler& h) override;
    void remove_onRewardedVideoAdClosedEvent(const AdInfoHandler& h) override;
    // Availability has its own handler type, so it needs its own converting handler and its own
    // dictionary rather than those of the AdInfoHandler events.
    void add_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) override;
    void remove_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) override;
    void add_onRewardedVideoAdStartedEvent(const AdInfoHandler& h) override;
    void remove_onRewardedVideoAdStartedEvent(const AdInfoHandler& h) override;
    void add_onRewardedVideoAdRewardedEvent(const RewardHandler& h) override;
    void remove_onRewardedVideoAdRewardedEvent(const RewardHandler& h) override;
    // Of the interstitial events, only opened and closed belong to the interface. The ready, load,
    // show and click events are declared further down and need the concrete type.
    void add_onInterstitialAdOpenedEvent(const AdInfoHandler& h) override;
    void remove_onInterstitialAdOpenedEvent(const AdInfoHandler& h) override;
    void add_onInterstitialAdClosedEvent(const AdInfoHandler& h) override;
    void remove_onInterstitialAdClosedEvent(const AdInfoHandler& h) override;

    // Reachable on the concrete object only.
    virtual void ValidateIntegration();
    virtual bool IsInitialized();
    // The last two arguments are both strings, with the placement id before the background colour,
    // so the compiler does not catch a swap.
    virtual void LoadBanner(QuorlVantleProxy::BannerSize size, QuorlVantleProxy::BannerPosition position,
                            const std::string& placementId, const std::string& bannerBackgroundColor);
    virtual void ShowBanner(const std::string& placementId);
    virtual void HideBanner(const std::string& placementId);
    virtual void DestroyBanner(const std::string& placementId);
    virtual void ShowInterstitial(const std::string& placementName, const std::string& placementId);
    virtual bool IsInterstitialAvailable(const std::string& placementId);
    /// The four obsolete consent setters only log an error.
    virtual void SetUserIsAboveRequiredAge(bool value);
    virtual void SetTermsAndConditionsAcceptance(bool value);
    virtual void SetAnalyticsTrackingConsentGranted(bool value);
    virtual void SetTailoredAdsConsentGranted(bool value);
    // The sign or direction of the flow is a separate argument from the amount. As a float, an
    // amount of 16777217 arrives as 16777216, so large currency balances lose their last units.
    virtual void TrackResourceEvent(QuorlVantleProxy::ResourceFlowType flowType, const std::string& currency,
                                    float amount, const std::string& itemType, const std::string& itemId);
    // The overload is chosen by the number of progression names, with the score always last:
    // (status, "world1", 50) lands here, while (status, "world1", "level2", 50) takes the next
    // one. Changing a parameter in one overload can silently redirect calls to another.
    virtual void TrackProgressionEvent(QuorlVantleProxy::ProgressionStatus status, const std::string& progression01,
                                       int score);
    virtual void TrackProgressionEvent(QuorlVantleProxy::ProgressionStatus status, const std::string& progression01,
                                       const std::string& progression02, int score);
    virtual void TrackProgressionEvent(QuorlVantleProxy::ProgressionStatus status, const std::string& progression01,
                                       const std::string& progression02, const std::string& progression03, int score);
    virtual void TrackErrorEvent(QuorlVantleProxy::ErrorSeverity severity, const std::string& message);
    virtual void TrackAdEvent(QuorlVantleProxy::AdAction adAction, QuorlVantleProxy::AdType adType,
                              const std::string& adNetwork, const std::string& adPlacementId);
    virtual void TrackAdRevenue(const QuorlVantleProxy::AdRevenueData& adRevenueData);
    /// `arguments` is an object of name to value.
    virtual void TrackAttributionEvent(const std::string& eventName, const eng::Json& arguments);

    // This handler carries no record, so there is nothing to convert, but it is still stored with
    // its token so that the remove call can find the subscription.
    virtual void add_onInitialized(const VoidHandler& h);
    virtual void remove_onInitialized(const VoidHandler& h);
    virtual void add_onRewardedVideoAdShowFailedEvent(const AdInfoHandler& h);
    virtual void remove_onRewardedVideoAdShowFailedEvent(const AdInfoHandler& h);
    virtual void add_onRewardedVideoAdClickedEvent(const AdInfoHandler& h);
    virtual void remove_onRewardedVideoAdClickedEvent(const AdInfoHandler& h);
    virtual void add_onInterstitialAdReadyEvent(const AdInfoHandler& h);
    virtual void remove_onInterstitialAdReadyEvent(const AdInfoHandler& h);
    virtual void add_onInterstitialAdLoadFailedEvent(const AdInfoHandler& h);
    virtual void remove_onInterstitialAdLoadFailedEvent(const AdInfoHandler& h);
    virtual void add_onInterstitialAdShowSucceededEvent(const AdInfoHandler& h);
    virtual void remove_onInterstitialAdShowSucceededEvent(const AdInfoHandler& h);
    virtual void add_onInterstitialAdShowFailedEvent(const AdInfoHandler& h);
    virtual void remove_onInterstitialAdShowFailedEvent(const AdInfoHandler& h);
    virtual void add_onInterstitialAdClickedEvent(const AdInfoHandler& h);
    virtual void remove_onInterstitialAdClickedEvent(const AdInfoHandler& h);
    virtual void add_onBannerAdLeftApplicationEvent(const VoidHandler& h);
    virtual void remove_onBannerAdLeftApplicationEvent(const VoidHandler& h);
    virtual void add_onBannerAdScreenDismissedEvent(const VoidHandler& h);
    virtual void remove_onBannerAdScreenDismissedEvent(const VoidHandler& h);
    // The one banner event that passes text. The string arrives by const reference, so a handler
    // that needs it after returning should take a copy.
    virtual void add_onBannerAdScreenPresentedEvent(const TextHandler& h);
    virtual void remove_onBannerAdScreenPresentedEvent(const TextHandler& h);
    virtual void add_onBannerAdClickedEvent(const AdInfoHandler& h);
    virtual void remove_onBannerAdClickedEvent(const AdInfoHandler& h);
    virtual void add_onBannerAdLoadFailedEvent(const AdInfoHandler& h);
    virtual void remove_onBannerAdLoadFailedEvent(const AdInfoHandler& h);
    virtual void add_onBannerAdLoadedEvent(const AdInfoHandler& h);
    virtual void remove_onBannerAdLoadedEvent(const AdInfoHandler& h);

    /// A package handler and the hub subscription made for it.
    template <class H>
    using Subscriptions = std::vector<std::pair<H, eng::EventToken>>;

private:
    // Receives neither the name of a setter nor its value, so the logged message cannot depend on
    // them.
    void LogObsolete();

    std::shared_ptr<ILogger> logger_;
    // One dictionary per wrapped hub event.
    Subscriptions<AdInfoHandler> rewardedClosed_, rewardedStarted_, rewardedShowFailed_, rewardedClicked_;
    Subscriptions<AvailabilityHandler> rewardedAvailability_;
    Subscriptions<RewardHandler> rewardedRewarded_;
    // With a vector for each event, one handler can serve several events: removing it from
    // interstitialOpened_ leaves its pair in interstitialClosed_ alone. A vector does not reject
    // duplicate keys, so an add has to search for the handler before subscribing, or one handler
    // would hold two tokens.
    Subscriptions<AdInfoHandler> interstitialReady_, interstitialLoadFailed_, interstitialShowSucceeded_,
        interstitialShowFailed_, interstitialClicked_, interstitialOpened_, interstitialClosed_;
    Subscriptions<AdInfoHandler> bannerClicked_, bannerLoadFailed_, bannerLoaded_;
    // The events without a record go to the hub as they are; kept so a second subscription is ignored as the
    // hub ignores one.
    Subscriptions<VoidHandler> initialized_, bannerLeftApplication_, bannerDismissed_;
    // Kept apart from the other unconverted events because a pair stores the exact handler type,
    // and this one takes a string.
    Subscriptions<TextHandler> bannerPresented_;
};

}  // namespace sdk
