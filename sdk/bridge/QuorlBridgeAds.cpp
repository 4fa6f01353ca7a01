// The bridge's ad operations and the wiring of the ads layer's events to the event hub.
#include <memory>

#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/Events.h"

namespace sdk {

namespace {

// The caller supplies the type because a null pointer carries none. With a null pointer the result
// is still a full record, with an empty id and the Default placement type, so the delivery
// functions can take a reference without a null check.
AdInfo ToAdInfo(const AdInfoPtr& adInfo, AdType type) {
    // An availability drop after a show comes without an ad: it reads as an ad of no unit.
    return adInfo ? AdInfo(*adInfo, type) : AdInfo("", type, AdPlacementType::Default);
}

// Everything other than BOTTOM becomes Top. That includes numbers outside the enumeration, which
// can arrive through the int form of LoadBanner because it casts without a range check.
BannerPosition ToLayerPosition(bridge::BannerPosition position) {
    return position == bridge::BannerPosition::BOTTOM ? BannerPosition::Bottom : BannerPosition::Top;
}

// The wiring lambdas ask this at each delivery, so a handler added long after the wiring is still
// noticed, and no record is built while nobody listens.
template <class... Args>
bool Heard(const HubEventSink<Args...>& event) {
    return event.Count() > 0;
}

}  // namespace

void QuorlBridge::SetAdverts(std::shared_ptr<IAdverts> adverts) {
    advertsLayer_ = std::move(adverts);
    // This has to follow the assignment, because WireAdEvents reads advertsLayer_. If a null layer
    // is set while wiring is due, WireAdEvents marks it due again and the next call retries.
    if (adEventsWiringDue_) WireAdEvents();
}

// The step runs inside this call when the SDK is initialised, otherwise later from the
// initialisation event. Callers here capture `this` and plain values, so the bridge has to be
// alive when a postponed step runs.
void QuorlBridge::WhenInitialized(std::function<void()> step) {
    if (IsInitialized()) {
        step();
        return;
    }
    // The handler is never removed from the event, so this flag is what makes the step run once.
    // It is held by pointer so that copies of the handler share one flag.
    auto done = std::make_shared<bool>(false);
    Events::onInitialized().Add([step = std::move(step), done] {
        if (*done) return;
        *done = true;
        // The flag is already set at this point, so a step that raises the event again does not
        // re-enter itself, and a step that throws is not retried.
        step();
    });
}

// ---- rewarded ----

void QuorlBridge::ShowRewardedVideoAd(const std::string& placementName, const std::string&) {
    // The placement id is ignored and only the name reaches the layer. Before initialisation the
    // request is dropped, not postponed as LoadBanner does.
    if (IAdverts* ads = InitializedAdverts()) ads->Rewarded().ShowAd(placementName);
}
void QuorlBridge::ShowHighValueRewardedVideoAd(const std::string& placementName) {
    ShowRewardedVideoAd(placementName, "");
}
bool QuorlBridge::IsRewardedVideoAdAvailable(const std::string&) const {
    IAdverts* ads = InitializedAdverts();
    // The null test comes first, so without an initialised layer the answer is false and the front
    // end is not touched.
    return ads && ads->Rewarded().IsAdAvailable();
}
bool QuorlBridge::IsHighValueRewardedVideoAdAvailable() const {
    IAdverts* ads = InitializedAdverts();
    return ads && ads->Rewarded().IsHighValueAdAvailable();
}

// ---- banner ----

void QuorlBridge::LoadBanner(const std::string& placementId) {
    // The shorter overloads fill in the missing arguments (size BANNER, position BOTTOM, empty id,
    // colour 0,0,0,0) and end in the four-argument overload, which does the work.
    LoadBanner(bridge::BannerSize::BANNER, bridge::BannerPosition::BOTTOM, placementId, eng::Color{0, 0, 0, 0});
}
void QuorlBridge::LoadBanner(const eng::Color& bannerBackgroundColor) {
    LoadBanner(bridge::BannerSize::BANNER, bridge::BannerPosition::BOTTOM, "", bannerBackgroundColor);
}
void QuorlBridge::LoadBanner(const eng::Color& bannerBackgroundColor, const std::string& placementId) {
    LoadBanner(bridge::BannerSize::BANNER, bridge::BannerPosition::BOTTOM, placementId, bannerBackgroundColor);
}
void QuorlBridge::LoadBanner(bridge::BannerPosition position) {
    LoadBanner(bridge::BannerSize::BANNER, position, "", eng::Color{0, 0, 0, 0});
}
void QuorlBridge::LoadBanner(bridge::BannerPosition position, const std::string& placementId) {
    LoadBanner(bridge::BannerSize::BANNER, position, placementId, eng::Color{0, 0, 0, 0});
}
void QuorlBridge::LoadBanner(bridge::BannerSize size) {
    LoadBanner(size, bridge::BannerPosition::BOTTOM, "", eng::Color{0, 0, 0, 0});
}
void QuorlBridge::LoadBanner(bridge::BannerSize size, const std::string& placementId) {
    LoadBanner(size, bridge::BannerPosition::BOTTOM, placementId, eng::Color{0, 0, 0, 0});
}
// Of the four arguments only the position has an effect; the size, the id and the colour are not
// read.
void QuorlBridge::LoadBanner(bridge::BannerSize, bridge::BannerPosition position, const std::string&,
                             const eng::Color&) {
    // Requests made before initialisation are queued in order. Two calls with different positions
    // then load twice, and the position of the second one remains.
    WhenInitialized([this, position] {
        // Looked up when the step runs, since the SDK can be initialised while no layer is set;
        // the request is then dropped.
        IAdverts* ads = InitializedAdverts();
        if (!ads) return;
        // The position is set before LoadAd so that the style is already in place when the load
        // starts.
        ads->Banner().AdStyle().SetPosition(ToLayerPosition(position));
        ads->Banner().LoadAd("");
    });
}
void QuorlBridge::LoadBanner(int size, int position, const std::string& placementId, const std::string&) {
    LoadBanner(static_cast<bridge::BannerSize>(size), static_cast<bridge::BannerPosition>(position), placementId,
               eng::Color{0, 0, 0, 0});
}
void QuorlBridge::ShowBanner(const std::string&) {
    // Showing, hiding and destroying act at once or not at all. Only loading, the position and the
    // background colour wait for initialisation.
    if (IAdverts* ads = InitializedAdverts()) ads->Banner().ShowAd();
}
void QuorlBridge::HideBanner(const std::string&) {
    if (IAdverts* ads = InitializedAdverts()) ads->Banner().HideAd();
}
void QuorlBridge::DestroyBanner(const std::string&) {
    if (IAdverts* ads = InitializedAdverts()) ads->Banner().DestroyAd();
}
int32_t QuorlBridge::GetBannerHeight(const std::string&) {
    IAdverts* ads = InitializedAdverts();
    return ads ? ads->Banner().GetAdRect().height : 0;
}
void QuorlBridge::SetBannerStyle(bridge::BannerPosition position) {
    if (IAdverts* ads = InitializedAdverts()) ads->Banner().AdStyle().SetPosition(ToLayerPosition(position));
}
void QuorlBridge::SetBannerPosition(bridge::BannerPosition position, const std::string&) {
    // Order matters against LoadBanner, which sets a position each time. A position set here and
    // followed by LoadBanner(placementId) ends as Bottom; set after the load, it stays.
    WhenInitialized([this, position] { SetBannerStyle(position); });
}
void QuorlBridge::SetBannerBackgroundColor(const eng::Color& color, const std::string&) {
    // The colour is captured by value because the caller's reference may be gone when a postponed
    // step runs.
    WhenInitialized([this, color] {
        if (IAdverts* ads = InitializedAdverts()) ads->Banner().AdStyle().SetBackgroundColor(color);
    });
}
std::vector<BannerData> QuorlBridge::GetAllDisplayedBannerData() {
    IAdverts* ads = InitializedAdverts();
    if (!ads) return {};
    // The one banner, while one is loaded.
    const AdInfoPtr loaded = ads->Banner().LoadedAdInfo();
    if (!loaded) return {};
    // The list has at most one entry, and its record is marked as type Banner, just like the
    // records sent to the hub.
    return {BannerData{BannerStyle(ads->Banner().AdStyle()), AdInfo(*loaded, AdType::Banner)}};
}

// ---- interstitial ----

void QuorlBridge::ShowInterstitial(const std::string& placementName, const std::string&) {
    if (IAdverts* ads = InitializedAdverts()) ads->Interstitial().ShowAd(placementName);
}
void QuorlBridge::ShowHighValueInterstitial(const std::string& placementName) { ShowInterstitial(placementName, ""); }
bool QuorlBridge::IsInterstitialAvailable(const std::string&) const {
    IAdverts* ads = InitializedAdverts();
    return ads && ads->Interstitial().IsAdAvailable();
}
bool QuorlBridge::IsHighValueInterstitialAvailable() const {
    IAdverts* ads = InitializedAdverts();
    return ads && ads->Interstitial().IsHighValueAdAvailable();
}

// ---- the hub's ad events ----

void QuorlBridge::DeliverBannerAdLoaded(const AdInfo& info) { Events::CurrentHub().bnLoaded.Invoke(info); }
// Like the other Deliver functions, this looks up the hub at the moment of delivery and holds no
// bridge state, so the wired lambdas need no captures. It invokes the event without asking Heard;
// that test sits in the lambdas.
void QuorlBridge::DeliverBannerAdLoadFailed(const AdInfo& info) { Events::CurrentHub().bnLoadFailed.Invoke(info); }
void QuorlBridge::DeliverInterstitialAdReady(const AdInfo& info) { Events::CurrentHub().isReady.Invoke(info); }
void QuorlBridge::DeliverInterstitialAdShowSucceeded(const AdInfo& info) {
    Events::CurrentHub().isShowSucceeded.Invoke(info);
}
void QuorlBridge::DeliverInterstitialAdShowFailed(const AdInfo& info) {
    Events::CurrentHub().isShowFailed.Invoke(info);
}
void QuorlBridge::DeliverInterstitialAdClosed(const AdInfo& info) { Events::CurrentHub().isClosed.Invoke(info); }
void QuorlBridge::DeliverRewardedVideoAdStarted(const AdInfo& info) { Events::CurrentHub().rvStarted.Invoke(info); }
void QuorlBridge::DeliverRewardedVideoAdShowFailed(const AdInfo& info) {
    Events::CurrentHub().rvShowFailed.Invoke(info);
}
void QuorlBridge::DeliverRewardedVideoAdClosed(const AdInfo& info) { Events::CurrentHub().rvClosed.Invoke(info); }
void QuorlBridge::DeliverRewardedVideoAvailabilityChanged(bool available, const AdInfo& info) {
    Events::CurrentHub().rvAvailability.Invoke(available, info);
}
void QuorlBridge::DeliverRewardedVideoAdRewarded(const VideoAdReward& reward, const AdInfo& info) {
    Events::CurrentHub().rvRewarded.Invoke(reward, info);
}

void QuorlBridge::OnEventsFirstUsed() {
    if (IsInitialized())
        WireAdEvents();
    else
        WhenInitialized([this] { WireAdEvents(); });
}

void QuorlBridge::WireAdEvents() {
    // A second pass would add every handler again, and each ad event would then reach the hub
    // twice.
    if (adEventsWired_) return;
    IAdverts* ads = advertsLayer_.get();
    if (!ads) {
        // The hub was used before the ads layer was built: wire when it is set.
        adEventsWiringDue_ = true;
        return;
    }
    adEventsWiringDue_ = false;
    adEventsWired_ = true;

    IBannerAdEvents& banner = ads->Banner().Events();
    banner.AddAdLoaded([](const AdInfoPtr& info) {
        if (Heard(Events::onBannerAdLoadedEvent())) DeliverBannerAdLoaded(ToAdInfo(info, AdType::Banner));
    });
    banner.AddAdLoadFailed([](const AdInfoPtr& info) {
        if (Heard(Events::onBannerAdLoadFailedEvent())) DeliverBannerAdLoadFailed(ToAdInfo(info, AdType::Banner));
    });

    IInterstitialAdEvents& interstitial = ads->Interstitial().Events();
    interstitial.AddAdAvailabilityChanged([](const AdInfoPtr& info, bool available) {
        // The hub's ready event has no flag to tell gain from loss, so only a change to available
        // is passed on. The rewarded event below carries the flag and passes both.
        if (available && Heard(Events::onInterstitialAdReadyEvent()))
            DeliverInterstitialAdReady(ToAdInfo(info, AdType::Interstitial));
    });
    // The layer's "shown" becomes "show succeeded" for interstitials, but "started" for rewarded
    // ads further down.
    interstitial.AddAdShown([](const AdInfoPtr& info) {
        if (Heard(Events::onInterstitialAdShowSucceededEvent()))
            DeliverInterstitialAdShowSucceeded(ToAdInfo(info, AdType::Interstitial));
    });
    interstitial.AddAdShowFailed([](const AdInfoPtr& info) {
        if (Heard(Events::onInterstitialAdShowFailedEvent()))
            DeliverInterstitialAdShowFailed(ToAdInfo(info, AdType::Interstitial));
    });
    interstitial.AddAdHidden([](const AdInfoPtr& info) {
        if (Heard(Events::onInterstitialAdClosedEvent()))
            DeliverInterstitialAdClosed(ToAdInfo(info, AdType::Interstitial));
    });

    IRewardedAdEvents& rewarded = ads->Rewarded().Events();
    rewarded.AddAdAvailabilityChanged([](const AdInfoPtr& info, bool available) {
        if (Heard(Events::onRewardedVideoAvailabilityChangedEvent()))
            DeliverRewardedVideoAvailabilityChanged(available, ToAdInfo(info, AdType::RewardedVideo));
    });
    rewarded.AddAdShown([](const AdInfoPtr& info) {
        if (Heard(Events::onRewardedVideoAdStartedEvent()))
            DeliverRewardedVideoAdStarted(ToAdInfo(info, AdType::RewardedVideo));
    });
    rewarded.AddAdShowFailed([](const AdInfoPtr& info) {
        if (Heard(Events::onRewardedVideoAdShowFailedEvent()))
            DeliverRewardedVideoAdShowFailed(ToAdInfo(info, AdType::RewardedVideo));
    });
    rewarded.AddAdHidden([](const AdInfoPtr& info) {
        if (Heard(Events::onRewardedVideoAdClosedEvent()))
            DeliverRewardedVideoAdClosed(ToAdInfo(info, AdType::RewardedVideo));
    });
    rewarded.AddAdRewardEarned([](const AdInfoPtr& info, const AdRewardPtr& reward) {
        if (!Heard(Events::onRewardedVideoAdRewardedEvent())) return;
        // A missing reward does not suppress the event: handlers are still called, with a reward
        // made from an empty text and 0.
        const VideoAdReward videoReward = reward ? VideoAdReward(*reward) : VideoAdReward("", 0);
        DeliverRewardedVideoAdRewarded(videoReward, ToAdInfo(info, AdType::RewardedVideo));
    });
}

}  // namespace sdk
