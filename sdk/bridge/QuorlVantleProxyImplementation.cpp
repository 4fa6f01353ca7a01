/*
 * Implements the proxy's interface on top of the SDK by forwarding calls to the current world's
 * bridge and relaying events to proxy handlers. Enumerations cross over as their numbers and
 * records are copied into the other side's types. For an event, a small lambda that calls the
 * handler is subscribed, and the handler is stored beside the returned token in a list kept for
 * that event, so that removal can find the token again. Inject makes the object reachable through
 * the proxy and needs it to be owned by a shared_ptr. The age, terms and consent setters only log
 * an error.
 */
#include "sdk/bridge/QuorlVantleProxyImplementation.h"

#include <algorithm>

#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/Events.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

namespace px = QuorlVantleProxy;

namespace {

// Both enumerations are converted by number, so the proxy's and the SDK's values have to stay
// numbered alike. Renumbering one side would still compile and would silently report another ad
// type.
px::AdInfo ToProxy(const AdInfo& info) {
    return px::AdInfo(info.PlacementId, static_cast<px::AdType>(static_cast<int32_t>(info.AdType)),
                      static_cast<px::AdPlacementType>(static_cast<int32_t>(info.AdPlacementType)));
}

// A linear search by equality, so a handler type must support ==, and removal works only with a
// handler equal to the one added. The iterator is valid until the list next changes.
template <class H>
auto Find(QuorlVantleProxyImplementation::Subscriptions<H>& dictionary, const H& h) {
    return std::ranges::find_if(dictionary, [&](const auto& entry) { return entry.first == h; });
}

/// Subscribes `converting` to `hub` for `h` unless `h` is subscribed already.
template <class H, class Hub, class W>
void Subscribe(QuorlVantleProxyImplementation::Subscriptions<H>& dictionary, Hub& hub, const H& h, W converting) {
    // Adding the same handler twice leaves one subscription, so the handler runs once per event
    // and a single removal ends it.
    if (Find(dictionary, h) != dictionary.end()) return;
    // The hub knows only the converting lambda, not `h`. The token is therefore the one means of
    // removing it later and is stored next to the handler.
    dictionary.emplace_back(h, hub.Add(std::move(converting)));
}

// Removing a handler that was not added, or was removed already, does nothing.
template <class H, class Hub>
void Unsubscribe(QuorlVantleProxyImplementation::Subscriptions<H>& dictionary, Hub& hub, const H& h) {
    auto it = Find(dictionary, h);
    if (it == dictionary.end()) return;
    // The hub comes first because erasing the entry destroys the token that `it` refers to.
    hub.Remove(it->second);
    dictionary.erase(it);
}

template <class Hub>
void SubscribeAdInfo(QuorlVantleProxyImplementation::Subscriptions<px::AdInfoHandler>& dictionary, Hub& hub,
                     const px::AdInfoHandler& h) {
    // The handler is captured by value, so the caller's reference need not outlive this call. The
    // lambda does not capture the proxy object, and it converts the record anew for each handler.
    Subscribe(dictionary, hub, h, [h](const AdInfo& info) { h(ToProxy(info)); });
}

}  // namespace

QuorlVantleProxyImplementation::QuorlVantleProxyImplementation()
    : logger_(LoggerFactory::Create(logging::categories::QuorlVantleProxyImplementation)) {}

QuorlVantleProxyImplementation::~QuorlVantleProxyImplementation() = default;

void QuorlVantleProxyImplementation::Inject() {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the object, so
    // this cannot be called from the constructor. One object serves both roles, so calls and
    // events share its state.
    px::QuorlVantleProxy::InjectImplementation(shared_from_this());
    px::QuorlVantleProxy::InjectEventsImplementation(shared_from_this());
}

// ---- forwards ----

void QuorlVantleProxyImplementation::ShowRewardedVideoAd(const std::string& placementName,
                                                         const std::string& placementId) {
    // The bridge is fetched on every call and not stored, so forwards follow whichever world is
    // current. The id is handed on although the bridge's ad operations do not use it.
    QuorlVantle::Bridge().ShowRewardedVideoAd(placementName, placementId);
}
bool QuorlVantleProxyImplementation::IsRewardedVideoAdAvailable(const std::string& placementId) {
    return QuorlVantle::Bridge().IsRewardedVideoAdAvailable(placementId);
}
void QuorlVantleProxyImplementation::TrackDesignEvent(const std::string& eventName, float eventValue) {
    // The float widens to double, which keeps its exact value but shows its rounding: 0.1f arrives
    // as about 0.100000001.
    QuorlVantle::Bridge().TrackDesignEvent(eventName, eventValue);
}
void QuorlVantleProxyImplementation::ValidateIntegration() { QuorlVantle::Bridge().ValidateIntegration(); }
bool QuorlVantleProxyImplementation::IsInitialized() { return QuorlVantle::Bridge().IsInitialized(); }
void QuorlVantleProxyImplementation::LoadBanner(px::BannerSize size, px::BannerPosition position,
                                                const std::string& placementId,
                                                const std::string& bannerBackgroundColor) {
    // The casts to int select the bridge's numeric overload, which casts back to its own
    // enumerations, so the numbers must agree on both sides. A position whose number is not that
    // of the bridge's BOTTOM is placed at the top. The colour text is passed along but has no
    // effect there.
    QuorlVantle::Bridge().LoadBanner(static_cast<int>(size), static_cast<int>(position), placementId,
                                     bannerBackgroundColor);
}
void QuorlVantleProxyImplementation::ShowBanner(const std::string& placementId) {
    QuorlVantle::Bridge().ShowBanner(placementId);
}
void QuorlVantleProxyImplementation::HideBanner(const std::string& placementId) {
    QuorlVantle::Bridge().HideBanner(placementId);
}
void QuorlVantleProxyImplementation::DestroyBanner(const std::string& placementId) {
    QuorlVantle::Bridge().DestroyBanner(placementId);
}
void QuorlVantleProxyImplementation::ShowInterstitial(const std::string& placementName,
                                                      const std::string& placementId) {
    QuorlVantle::Bridge().ShowInterstitial(placementName, placementId);
}
bool QuorlVantleProxyImplementation::IsInterstitialAvailable(const std::string& placementId) {
    return QuorlVantle::Bridge().IsInterstitialAvailable(placementId);
}

void QuorlVantleProxyImplementation::LogObsolete() {
    // Called by the four setters below, which do nothing else: their argument is dropped and the
    // call returns normally.
    logger_->LogError("QuorlVantleProxy Error: This class shouldn't be used as it's obsolete.");
}
void QuorlVantleProxyImplementation::SetUserIsAboveRequiredAge(bool) { LogObsolete(); }
void QuorlVantleProxyImplementation::SetTermsAndConditionsAcceptance(bool) { LogObsolete(); }
void QuorlVantleProxyImplementation::SetAnalyticsTrackingConsentGranted(bool) { LogObsolete(); }
void QuorlVantleProxyImplementation::SetTailoredAdsConsentGranted(bool) { LogObsolete(); }

void QuorlVantleProxyImplementation::TrackResourceEvent(px::ResourceFlowType flowType, const std::string& currency,
                                                        float amount, const std::string& itemType,
                                                        const std::string& itemId) {
    // The bridge's TrackResourceEvent has an empty body, so nothing is recorded for this call.
    QuorlVantle::Bridge().TrackResourceEvent(static_cast<int>(flowType), currency, amount, itemType, itemId);
}
void QuorlVantleProxyImplementation::TrackProgressionEvent(px::ProgressionStatus status,
                                                           const std::string& progression01, int score) {
    // Each overload goes to the bridge overload with the same number of progression texts, so no
    // empty text stands in for a missing level. The status travels as its number, and the bridge
    // names it in the event.
    QuorlVantle::Bridge().TrackProgressionEvent(static_cast<int>(status), progression01, score);
}
void QuorlVantleProxyImplementation::TrackProgressionEvent(px::ProgressionStatus status,
                                                           const std::string& progression01,
                                                           const std::string& progression02, int score) {
    QuorlVantle::Bridge().TrackProgressionEvent(static_cast<int>(status), progression01, progression02, score);
}
void QuorlVantleProxyImplementation::TrackProgressionEvent(px::ProgressionStatus status,
                                                           const std::string& progression01,
                                                           const std::string& progression02,
                                                           const std::string& progression03, int score) {
    QuorlVantle::Bridge().TrackProgressionEvent(static_cast<int>(status), progression01, progression02, progression03,
                                                score);
}
void QuorlVantleProxyImplementation::TrackErrorEvent(px::ErrorSeverity severity, const std::string& message) {
    QuorlVantle::Bridge().TrackErrorEvent(static_cast<int>(severity), message);
}
void QuorlVantleProxyImplementation::TrackAdEvent(px::AdAction adAction, px::AdType adType,
                                                  const std::string& adNetwork, const std::string& adPlacementId) {
    // As with resource events, the bridge's body for this call is empty.
    QuorlVantle::Bridge().TrackAdEvent(static_cast<int>(adAction), static_cast<int>(adType), adNetwork, adPlacementId);
}
// The two records are unrelated types, so the values are copied one by one. A field added to both
// needs its own line here, or the bridge receives it with its default value.
void QuorlVantleProxyImplementation::TrackAdRevenue(const px::AdRevenueData& d) {
    AdRevenueData core;
    core.AdPlatform = d.AdPlatform;
    core.Currency = d.Currency;
    core.Revenue = d.Revenue;
    core.NetworkName = d.NetworkName;
    core.AdType = d.AdType;
    core.AdGroupType = d.AdGroupType;
    core.ImpressionId = d.ImpressionId;
    core.AdPlacamentName = d.AdPlacamentName;
    core.AdUnitId = d.AdUnitId;
    core.AdUnitName = d.AdUnitName;
    core.AdGroupId = d.AdGroupId;
    core.AdGroupName = d.AdGroupName;
    core.AdGroupPriority = d.AdGroupPriority;
    core.Precision = d.Precision;
    core.PlacementId = d.PlacementId;
    QuorlVantle::Bridge().TrackAdRevenue(core);
}
void QuorlVantleProxyImplementation::TrackAttributionEvent(const std::string& eventName, const eng::Json& arguments) {
    QuorlVantle::Bridge().TrackAttributionEvent(eventName, arguments);
}

// ---- wrapped events ----

#define QUORL_PROXY_ADINFO_EVENT(name, dictionary)                               \
    void QuorlVantleProxyImplementation::add_##name(const AdInfoHandler& h) {    \
        SubscribeAdInfo(dictionary, Events::name(), h);                          \
    }                                                                            \
    void QuorlVantleProxyImplementation::remove_##name(const AdInfoHandler& h) { \
        Unsubscribe(dictionary, Events::name(), h);                              \
    }

// Each line defines one add_ and remove_ pair; this one defines add_onRewardedVideoAdClosedEvent
// and its counterpart, both using Events::onRewardedVideoAdClosedEvent() and rewardedClosed_. A
// pair must name the same event and list, since a token belongs to the event that issued it. With
// a list per event, one handler can listen to several events and leave each separately.
QUORL_PROXY_ADINFO_EVENT(onRewardedVideoAdClosedEvent, rewardedClosed_)
QUORL_PROXY_ADINFO_EVENT(onRewardedVideoAdStartedEvent, rewardedStarted_)
QUORL_PROXY_ADINFO_EVENT(onRewardedVideoAdShowFailedEvent, rewardedShowFailed_)
QUORL_PROXY_ADINFO_EVENT(onRewardedVideoAdClickedEvent, rewardedClicked_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdReadyEvent, interstitialReady_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdLoadFailedEvent, interstitialLoadFailed_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdShowSucceededEvent, interstitialShowSucceeded_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdShowFailedEvent, interstitialShowFailed_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdClickedEvent, interstitialClicked_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdOpenedEvent, interstitialOpened_)
QUORL_PROXY_ADINFO_EVENT(onInterstitialAdClosedEvent, interstitialClosed_)
QUORL_PROXY_ADINFO_EVENT(onBannerAdClickedEvent, bannerClicked_)
QUORL_PROXY_ADINFO_EVENT(onBannerAdLoadFailedEvent, bannerLoadFailed_)
QUORL_PROXY_ADINFO_EVENT(onBannerAdLoadedEvent, bannerLoaded_)
#undef QUORL_PROXY_ADINFO_EVENT

void QuorlVantleProxyImplementation::add_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) {
    // This event has two arguments, so it cannot go through SubscribeAdInfo. The flag passes
    // unchanged and only the record is converted.
    Subscribe(rewardedAvailability_, Events::onRewardedVideoAvailabilityChangedEvent(), h,
              [h](bool available, const AdInfo& info) { h(available, ToProxy(info)); });
}
void QuorlVantleProxyImplementation::remove_onRewardedVideoAvailabilityChangedEvent(const AvailabilityHandler& h) {
    Unsubscribe(rewardedAvailability_, Events::onRewardedVideoAvailabilityChangedEvent(), h);
}
void QuorlVantleProxyImplementation::add_onRewardedVideoAdRewardedEvent(const RewardHandler& h) {
    Subscribe(rewardedRewarded_, Events::onRewardedVideoAdRewardedEvent(), h,
              [h](const VideoAdReward& reward, const AdInfo& info) {
                  // Both the reward and the ad record are rebuilt as proxy types. The two names
                  // are both texts, so swapping them would compile unnoticed.
                  h(px::VideoAdReward(reward.placementName, reward.rewardName, reward.rewardAmount), ToProxy(info));
              });
}
void QuorlVantleProxyImplementation::remove_onRewardedVideoAdRewardedEvent(const RewardHandler& h) {
    Unsubscribe(rewardedRewarded_, Events::onRewardedVideoAdRewardedEvent(), h);
}

// ---- events without a record ----

void QuorlVantleProxyImplementation::add_onInitialized(const VoidHandler& h) {
    // Initialisation is subscribed through the bridge's AddInitialized and not a hub event's Add,
    // so Subscribe does not fit and its duplicate check is repeated here.
    if (Find(initialized_, h) != initialized_.end()) return;
    initialized_.emplace_back(h, QuorlVantle::Bridge().AddInitialized([h] { h(); }));
}
void QuorlVantleProxyImplementation::remove_onInitialized(const VoidHandler& h) {
    auto it = Find(initialized_, h);
    if (it == initialized_.end()) return;
    // The token came from the bridge that was current when the handler was added, so the same
    // world has to be current at removal. As in Unsubscribe, the token is used before its entry is
    // erased.
    QuorlVantle::Bridge().RemoveInitialized(it->second);
    initialized_.erase(it);
}
void QuorlVantleProxyImplementation::add_onBannerAdLeftApplicationEvent(const VoidHandler& h) {
    // Nothing needs converting here, but the wrapper lets these handlers share the same list,
    // duplicate check and token removal as the others.
    Subscribe(bannerLeftApplication_, Events::onBannerAdLeftApplicationEvent(), h, [h] { h(); });
}
void QuorlVantleProxyImplementation::remove_onBannerAdLeftApplicationEvent(const VoidHandler& h) {
    Unsubscribe(bannerLeftApplication_, Events::onBannerAdLeftApplicationEvent(), h);
}
void QuorlVantleProxyImplementation::add_onBannerAdScreenDismissedEvent(const VoidHandler& h) {
    Subscribe(bannerDismissed_, Events::onBannerAdScreenDismissedEvent(), h, [h] { h(); });
}
void QuorlVantleProxyImplementation::remove_onBannerAdScreenDismissedEvent(const VoidHandler& h) {
    Unsubscribe(bannerDismissed_, Events::onBannerAdScreenDismissedEvent(), h);
}
void QuorlVantleProxyImplementation::add_onBannerAdScreenPresentedEvent(const TextHandler& h) {
    // The text is passed on unchanged.
    Subscribe(bannerPresented_, Events::onBannerAdScreenPresentedEvent(), h, [h](const std::string& s) { h(s); });
}
void QuorlVantleProxyImplementation::remove_onBannerAdScreenPresentedEvent(const TextHandler& h) {
    Unsubscribe(bannerPresented_, Events::onBannerAdScreenPresentedEvent(), h);
}

}  // namespace sdk
