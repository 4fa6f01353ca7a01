#pragma once

#include <string>

#include "sdk/core/AdInfo.h"
#include "sdk/core/HubEvent.h"
#include "sdk/core/VideoAdReward.h"

namespace sdk {

class QuorlBridge;

/// The SDK's event hub: initialisation and ad events for the game. One set per world. The game subscribes
/// through the sinks below; the SDK raises them: `onInitialized` through `RaiseInitialized`, the ad events
/// through the bridge that delivers the ads layer's callbacks (`QuorlBridge::Deliver...`).
class Events {
public:
    static HubEventSink<>& onInitialized();
    static HubEventSink<const AdInfo&>& onRewardedVideoAdClosedEvent();
    static HubEventSink<const AdInfo&>& onRewardedVideoAdStartedEvent();
    static HubEventSink<const AdInfo&>& onRewardedVideoAdShowFailedEvent();
    static HubEventSink<const AdInfo&>& onRewardedVideoAdClickedEvent();
    static HubEventSink<bool, const AdInfo&>& onRewardedVideoAvailabilityChangedEvent();
    static HubEventSink<const VideoAdReward&, const AdInfo&>& onRewardedVideoAdRewardedEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdReadyEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdLoadFailedEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdShowSucceededEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdShowFailedEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdClickedEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdOpenedEvent();
    static HubEventSink<const AdInfo&>& onInterstitialAdClosedEvent();
    static HubEventSink<const AdInfo&>& onBannerAdClickedEvent();
    static HubEventSink<const AdInfo&>& onBannerAdLoadFailedEvent();
    static HubEventSink<const AdInfo&>& onBannerAdLoadedEvent();
    static HubEventSink<>& onBannerAdLeftApplicationEvent();
    static HubEventSink<>& onBannerAdScreenDismissedEvent();
    static HubEventSink<const std::string&>& onBannerAdScreenPresentedEvent();

    /// Raises `onInitialized`, each handler guarded: one that fails is logged and the others still run.
    static void RaiseInitialized();

private:
    friend class QuorlBridge;
    template <class... Args>
    using AdEvent = HubEvent<QuorlBridge, Args...>;

    // The world's events, as their owners raise them.
    struct Hub {
        HubEvent<Events> initialized;
        AdEvent<const AdInfo&> rvClosed, rvStarted, rvShowFailed, rvClicked;
        AdEvent<bool, const AdInfo&> rvAvailability;
        AdEvent<const VideoAdReward&, const AdInfo&> rvRewarded;
        AdEvent<const AdInfo&> isReady, isLoadFailed, isShowSucceeded, isShowFailed, isClicked, isOpened, isClosed;
        AdEvent<const AdInfo&> bnClicked, bnLoadFailed, bnLoaded;
        AdEvent<> bnLeftApplication, bnScreenDismissed;
        AdEvent<const std::string&> bnScreenPresented;
        bool used = false;
    };
    static Hub& CurrentHub();
};

}  // namespace sdk
