/*
 * Hands out the world's event sinks and raises the initialised event. Every accessor goes through
 * CurrentHub, whose first call in a world also tells the bridge that events are in use. The hub is
 * a world service, so a subscription belongs to the world that was current when the accessor was
 * called.
 */
#include "sdk/core/Events.h"

#include "eng/World.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/LoggerFactory.h"

namespace sdk {

Events::Hub& Events::CurrentHub() {
    Hub& hub = eng::World::Current().Service<Hub>();
    if (!hub.used) {
        // The first use of the hub hooks it to the ads layer's events (the bridge picks the moment).
        hub.used = true;
        // The flag is already set at this point, so if the bridge asks for the hub while hooking
        // up, it gets it back without a second notification.
        QuorlVantle::Bridge().OnEventsFirstUsed();
    }
    return hub;
}

// The returned reference points into the current world's hub, so fetch it again after a change of
// world instead of keeping it.
HubEventSink<>& Events::onInitialized() { return CurrentHub().initialized; }
HubEventSink<const AdInfo&>& Events::onRewardedVideoAdClosedEvent() { return CurrentHub().rvClosed; }
HubEventSink<const AdInfo&>& Events::onRewardedVideoAdStartedEvent() { return CurrentHub().rvStarted; }
HubEventSink<const AdInfo&>& Events::onRewardedVideoAdShowFailedEvent() { return CurrentHub().rvShowFailed; }
HubEventSink<const AdInfo&>& Events::onRewardedVideoAdClickedEvent() { return CurrentHub().rvClicked; }
HubEventSink<bool, const AdInfo&>& Events::onRewardedVideoAvailabilityChangedEvent() {
    return CurrentHub().rvAvailability;
}
HubEventSink<const VideoAdReward&, const AdInfo&>& Events::onRewardedVideoAdRewardedEvent() {
    return CurrentHub().rvRewarded;
}
// In the hub's fields the prefixes rv, is and bn match the rewarded, interstitial and banner
// accessors; isReady is therefore an event, not a flag.
HubEventSink<const AdInfo&>& Events::onInterstitialAdReadyEvent() { return CurrentHub().isReady; }
HubEventSink<const AdInfo&>& Events::onInterstitialAdLoadFailedEvent() { return CurrentHub().isLoadFailed; }
HubEventSink<const AdInfo&>& Events::onInterstitialAdShowSucceededEvent() { return CurrentHub().isShowSucceeded; }
HubEventSink<const AdInfo&>& Events::onInterstitialAdShowFailedEvent() { return CurrentHub().isShowFailed; }
HubEventSink<const AdInfo&>& Events::onInterstitialAdClickedEvent() { return CurrentHub().isClicked; }
HubEventSink<const AdInfo&>& Events::onInterstitialAdOpenedEvent() { return CurrentHub().isOpened; }
HubEventSink<const AdInfo&>& Events::onInterstitialAdClosedEvent() { return CurrentHub().isClosed; }
HubEventSink<const AdInfo&>& Events::onBannerAdClickedEvent() { return CurrentHub().bnClicked; }
HubEventSink<const AdInfo&>& Events::onBannerAdLoadFailedEvent() { return CurrentHub().bnLoadFailed; }
HubEventSink<const AdInfo&>& Events::onBannerAdLoadedEvent() { return CurrentHub().bnLoaded; }
HubEventSink<>& Events::onBannerAdLeftApplicationEvent() { return CurrentHub().bnLeftApplication; }
HubEventSink<>& Events::onBannerAdScreenDismissedEvent() { return CurrentHub().bnScreenDismissed; }
HubEventSink<const std::string&>& Events::onBannerAdScreenPresentedEvent() { return CurrentHub().bnScreenPresented; }

// This also counts as a use of the hub: when nobody has subscribed before, this call is the one
// that notifies the bridge.
void Events::RaiseInitialized() {
    CurrentHub().initialized.InvokeGuarded([](std::exception_ptr error) {
        eng::Debug::LogError("Exception in an 'Events.onInitialized' handler: " + DescribeException(error));
    });
}

}  // namespace sdk
