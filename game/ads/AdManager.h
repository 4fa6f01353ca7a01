#pragma once

#include <string>

#include "eng/core/Event.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The game's single ad facade. No ad layer is attached yet, so nothing is ever available: every
/// interstitial request completes at once and rewarded videos are never ready.
class AdManager : public SceneSingleton<AdManager> {
public:
    void Init();
    /// Shows an interstitial for `placement`; when none is available logs "Interstitial [{0}] not ready yet!"
    /// and raises `InterstitialCompleted` at once.
    void ShowInterstitial(const std::string& placement);
    /// Shows a rewarded video; when none is available nothing happens and no completion follows.
    void ShowRewarded(const std::string& placement);
    bool InterstitialAvailable() const;
    bool IsRVReady() const;
    /// Records that a rewarded offer for `placement` is on screen.
    void SuggestRewarded(const std::string& placement);

    /// A full-screen ad is on screen.
    bool isShowingAd = false;

    eng::Event<> InterstitialAttempted;
    /// Once per interstitial request, after `isShowingAd` is cleared.
    eng::Event<> InterstitialCompleted;
    /// Once per shown rewarded video: true when the reward was earned.
    eng::Event<bool> RewardedVideoCompleted;
};

}  // namespace game
