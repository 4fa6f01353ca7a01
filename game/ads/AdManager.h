#pragma once

#include <string>

#include "eng/core/Event.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The game's single ad facade. No ad layer is attached yet, so nothing is ever available: every
/// interstitial request completes at once and rewarded videos are never ready unless `rewardedVideoLoaded` is set.
class AdManager : public SceneSingleton<AdManager> {
public:
    void Init();
    /// Shows an interstitial for `placement`; when none is available logs "Interstitial [{0}] not ready yet!"
    /// and raises `InterstitialCompleted` at once.
    void ShowInterstitial(const std::string& placement);
    /// Shows a rewarded video; when none is available nothing happens and no completion follows.
    void ShowRewarded(const std::string& placement);
    /// Reports to the SDK's analytics that a rewarded offer for `placement` is on screen; shows nothing.
    void SuggestRewarded(const std::string& placement);
    bool InterstitialAvailable() const;
    bool IsRVReady() const;

    /// A full-screen ad is on screen.
    bool isShowingAd = false;
    /// Whether a rewarded video has loaded, as `IsRVReady` reports it. No ad layer loads one yet, so it stays false
    /// unless something sets it (the rewarded buttons' icons follow it).
    bool rewardedVideoLoaded = false;

    eng::Event<> InterstitialAttempted;
    /// Once per interstitial request, after `isShowingAd` is cleared.
    eng::Event<> InterstitialCompleted;
    /// Once per shown rewarded video: true when the reward was earned.
    eng::Event<bool> RewardedVideoCompleted;
};

}  // namespace game
