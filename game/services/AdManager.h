#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "game/services/AdBridge.h"
#include "kit/SceneSingleton.h"

namespace sdk {
struct AdInfo;
class VideoAdReward;
}  // namespace sdk
namespace ads::vendors {
struct MaxAdInfo;
}

namespace game {

/// The game's single way into ads: rewarded videos, interstitials and the banner go through it, and the SDK's ad
/// events come back as `RewardedVideoCompleted` and `InterstitialCompleted`. Until the SDK reports itself
/// initialised nothing is available: rewarded requests do nothing and interstitial requests complete at once.
class AdManager : public kit::SceneSingleton<AdManager> {
public:
    AdManager();

    /// Once, at start-up: listens to the SDK's ad events, and loads the banner once the SDK is initialised.
    void Init();

    /// Whether a normal rewarded video is available (the high-value one is not asked).
    bool IsRVReady() const;
    /// Shows the high-value video when "HIGH_VALUE_ADS_RV" is on and one is available, else the normal one when
    /// available; otherwise nothing happens and no result follows, so callers ask `IsRVReady` first.
    void ShowRewarded(const std::string& placementName);
    /// The high-value interstitial's availability while "HIGH_VALUE_ADS_IS" is on and one is there, else the normal
    /// one's.
    bool InterstitialAvailable() const;
    /// Raises `InterstitialAttempted`, waits for `InterstitialPreCondition`, then shows an interstitial when one is
    /// available; otherwise logs "Interstitial [{0}] not ready yet!" and ends the request at once. Every request
    /// ends with `InterstitialBeforePostCondition`, then (once `InterstitialPostCondition` holds)
    /// `InterstitialCompleted`.
    void ShowInterstitial(const std::string& placementName);

    /// The standard banner, at the top when "BANNER_AT_THE_TOP" is on, else at the bottom.
    void LoadBanner();
    /// Shows the banner unless the no-ads timer runs.
    void ShowBanner();
    void HideBanner();
    /// `position` is `IAdBridge::kBannerTop` or `kBannerBottom`.
    void ChangeBannerPosition(int position);
    /// Reports to the SDK's analytics that a rewarded offer for `placementName` is on screen; shows nothing.
    void SuggestRewarded(const std::string& placementName);

    /// The bridge the facade calls (tests put their own here); null restores the SDK's.
    void SetBridge(std::shared_ptr<IAdBridge> bridge);
    IAdBridge& Bridge() const { return *bridge_; }

    /// The countdown to the next interstitial is at least this after a watched rewarded video.
    static constexpr float kCountdownAfterReward = 20.0f;
    /// Game seconds an audio banner's automatic refresh stays stopped.
    static constexpr float kAudioBannerRefreshPause = 30.0f;

    /// Once per shown rewarded video: true when the reward was earned, false when it failed or closed (a watched
    /// video gives true, then false). Handlers are guarded: one that fails is logged and the others still run.
    eng::Event<AdManager, bool> RewardedVideoCompleted;
    /// A rewarded video's result came (the SDK's callbacks call it; a test stands in for a video with it): raises
    /// `RewardedVideoCompleted`, guarded.
    void ReportRewardedVideoResult(bool rewarded);
    /// A rewarded video's reward arrived (late ones too), just before `RewardedVideoCompleted`: the flow puts the
    /// next interstitial at least `kCountdownAfterReward` away.
    eng::Event<AdManager> RewardPaid;
    /// A reward paid after its show had already ended without one (the ads layer ends a show that outlasts its
    /// close time-out as closed, and the player may still finish it): raised with that show's number, right after
    /// `RewardedVideoCompleted`'s true, so whoever asked for the show can still grant it.
    eng::Event<AdManager, uint64_t> LateRewardEarned;
    /// The number of the latest rewarded show asked of the SDK (0 before the first).
    uint64_t RewardedShowsAsked() const { return rewardedShows_; }
    /// Whether show `show` was closed by the ads layer's time-out before its reward, which may still come: no newer
    /// show has opened since.
    bool RewardMayStillCome(uint64_t show) const { return show != 0 && unrewardedShow_ == show; }

    /// Once per interstitial request, after `isShowingAd` is cleared; guarded as `RewardedVideoCompleted`.
    eng::Event<AdManager> InterstitialCompleted;
    /// At the start of every interstitial request; a handler may install the two conditions for it.
    eng::Event<AdManager> InterstitialAttempted;
    /// When an interstitial request ends, before the post-condition wait.
    eng::Event<AdManager> InterstitialBeforePostCondition;

    /// A show was asked of the SDK and its end not reported yet.
    bool isShowingAd = false;
    /// When set, an interstitial is shown only once it holds (checked every frame, whatever the time scale).
    std::function<bool()> InterstitialPreCondition;
    /// When set, `InterstitialCompleted` is raised only once it holds.
    std::function<bool()> InterstitialPostCondition;
    /// Ad-network placements whose banners carry audio: their refresh pauses after each load.
    std::vector<std::string> audioBannerInMobiPlacements;

private:
    void OnInitialized();
    void ExecuteInterstitial(const std::string& placementName);
    void CloseInterstitial();
    void RaiseInterstitialCompleted();
    // Takes the condition as it is when the wait starts; clearing the field later does not end the wait.
    eng::Coroutine WaitCondition(std::function<bool()> condition, std::string placementName, bool thenShow);
    eng::Coroutine StartRefreshWithDelay(std::string adUnitId);

    void OnBannerAdLoadedEvent(const sdk::AdInfo& info);
    void OnSDKInterstitialShowSucceded(const sdk::AdInfo& info);
    void OnSDKInterstitialFailed(const sdk::AdInfo& info);
    void OnSDKInterstitialClosed(const sdk::AdInfo& info);
    void OnSDKRewardedOpen(const sdk::AdInfo& info);
    void OnSDKRewardedFail(const sdk::AdInfo& info);
    void OnSDKRewardedSuccess(const sdk::VideoAdReward& reward, const sdk::AdInfo& info);
    void OnSDKRewardedClosed(const sdk::AdInfo& info);
    void OnMediationBannerLoaded(const std::string& adUnitId, const ads::vendors::MaxAdInfo& info);

    std::shared_ptr<IAdBridge> bridge_;
    uint64_t rewardedShows_ = 0;
    bool currentShowRewarded_ = false;
    uint64_t unrewardedShow_ = 0;  // the show that closed without a reward, while its reward may still come
    bool initialized_ = false;
    ads::vendors::IMaxSdk* mediation_ = nullptr;
};

}  // namespace game
