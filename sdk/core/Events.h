#pragma once

#include <string>

#include "sdk/core/AdInfo.h"
#include "sdk/core/HubEvent.h"
#include "sdk/core/VideoAdReward.h"

namespace sdk {

/// The SDK's event hub: initialisation and ad events for the game. One set per world.
class Events {
public:
    static HubEvent<>& onInitialized();
    static HubEvent<const AdInfo&>& onRewardedVideoAdClosedEvent();
    static HubEvent<const AdInfo&>& onRewardedVideoAdStartedEvent();
    static HubEvent<const AdInfo&>& onRewardedVideoAdShowFailedEvent();
    static HubEvent<const AdInfo&>& onRewardedVideoAdClickedEvent();
    static HubEvent<bool, const AdInfo&>& onRewardedVideoAvailabilityChangedEvent();
    static HubEvent<const VideoAdReward&, const AdInfo&>& onRewardedVideoAdRewardedEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdReadyEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdLoadFailedEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdShowSucceededEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdShowFailedEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdClickedEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdOpenedEvent();
    static HubEvent<const AdInfo&>& onInterstitialAdClosedEvent();
    static HubEvent<const AdInfo&>& onBannerAdClickedEvent();
    static HubEvent<const AdInfo&>& onBannerAdLoadFailedEvent();
    static HubEvent<const AdInfo&>& onBannerAdLoadedEvent();
    static HubEvent<>& onBannerAdLeftApplicationEvent();
    static HubEvent<>& onBannerAdScreenDismissedEvent();
    static HubEvent<const std::string&>& onBannerAdScreenPresentedEvent();

    /// Raises `onInitialized`, each handler guarded: one that fails is logged and the others still run.
    static void RaiseInitialized();
};

}  // namespace sdk
