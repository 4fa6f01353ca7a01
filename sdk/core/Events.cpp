#include "sdk/core/Events.h"

#include "eng/World.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/LoggerFactory.h"

namespace sdk {

namespace {

struct HubState {
    HubEvent<> initialized;
    HubEvent<const AdInfo&> rvClosed, rvStarted, rvShowFailed, rvClicked;
    HubEvent<bool, const AdInfo&> rvAvailability;
    HubEvent<const VideoAdReward&, const AdInfo&> rvRewarded;
    HubEvent<const AdInfo&> isReady, isLoadFailed, isShowSucceeded, isShowFailed, isClicked, isOpened, isClosed;
    HubEvent<const AdInfo&> bnClicked, bnLoadFailed, bnLoaded;
    HubEvent<> bnLeftApplication, bnScreenDismissed;
    HubEvent<const std::string&> bnScreenPresented;
    bool used = false;
};

HubState& Hub() {
    HubState& hub = eng::World::Current().Service<HubState>();
    if (!hub.used) {
        // The first use of the hub hooks it to the ads layer's events (the bridge picks the moment).
        hub.used = true;
        QuorlVantle::Bridge().OnEventsFirstUsed();
    }
    return hub;
}

}  // namespace

HubEvent<>& Events::onInitialized() { return Hub().initialized; }
HubEvent<const AdInfo&>& Events::onRewardedVideoAdClosedEvent() { return Hub().rvClosed; }
HubEvent<const AdInfo&>& Events::onRewardedVideoAdStartedEvent() { return Hub().rvStarted; }
HubEvent<const AdInfo&>& Events::onRewardedVideoAdShowFailedEvent() { return Hub().rvShowFailed; }
HubEvent<const AdInfo&>& Events::onRewardedVideoAdClickedEvent() { return Hub().rvClicked; }
HubEvent<bool, const AdInfo&>& Events::onRewardedVideoAvailabilityChangedEvent() { return Hub().rvAvailability; }
HubEvent<const VideoAdReward&, const AdInfo&>& Events::onRewardedVideoAdRewardedEvent() { return Hub().rvRewarded; }
HubEvent<const AdInfo&>& Events::onInterstitialAdReadyEvent() { return Hub().isReady; }
HubEvent<const AdInfo&>& Events::onInterstitialAdLoadFailedEvent() { return Hub().isLoadFailed; }
HubEvent<const AdInfo&>& Events::onInterstitialAdShowSucceededEvent() { return Hub().isShowSucceeded; }
HubEvent<const AdInfo&>& Events::onInterstitialAdShowFailedEvent() { return Hub().isShowFailed; }
HubEvent<const AdInfo&>& Events::onInterstitialAdClickedEvent() { return Hub().isClicked; }
HubEvent<const AdInfo&>& Events::onInterstitialAdOpenedEvent() { return Hub().isOpened; }
HubEvent<const AdInfo&>& Events::onInterstitialAdClosedEvent() { return Hub().isClosed; }
HubEvent<const AdInfo&>& Events::onBannerAdClickedEvent() { return Hub().bnClicked; }
HubEvent<const AdInfo&>& Events::onBannerAdLoadFailedEvent() { return Hub().bnLoadFailed; }
HubEvent<const AdInfo&>& Events::onBannerAdLoadedEvent() { return Hub().bnLoaded; }
HubEvent<>& Events::onBannerAdLeftApplicationEvent() { return Hub().bnLeftApplication; }
HubEvent<>& Events::onBannerAdScreenDismissedEvent() { return Hub().bnScreenDismissed; }
HubEvent<const std::string&>& Events::onBannerAdScreenPresentedEvent() { return Hub().bnScreenPresented; }

void Events::RaiseInitialized() {
    Hub().initialized.InvokeGuarded([](std::exception_ptr error) {
        eng::Debug::LogError("Exception in an 'Events.onInitialized' handler: " + DescribeException(error));
    });
}

}  // namespace sdk
