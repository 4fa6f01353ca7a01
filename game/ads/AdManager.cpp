/*
 * Takes the game's ad requests, traces them and reports interstitials back through events. As
 * `InterstitialAvailable` returns false, each `ShowInterstitial` call raises
 * `InterstitialAttempted` and then `InterstitialCompleted` before it returns.
 */
#include "game/ads/AdManager.h"

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/trace/Trace.h"
#include "sdk/core/Analytics.h"

namespace game {

void AdManager::Init() {}

// Completion arrives inside this call, so a caller that subscribes afterwards misses it.
void AdManager::ShowInterstitial(const std::string& placement) {
    InterstitialAttempted.Invoke();
    eng::Trace::Emit("ad", {{"op", "show"}, {"format", "interstitial"}, {"placement", placement}});
    if (!InterstitialAvailable()) {
        eng::Debug::LogWarning(eng::Format("Interstitial [{0}] not ready yet!", placement));
        // Completing at once keeps the flow moving; the listener subscribed just before this request.
        isShowingAd = false;
        InterstitialCompleted.Invoke();
    }
}

void AdManager::ShowRewarded(const std::string& placement) {
    eng::Trace::Emit("ad", {{"op", "show"}, {"format", "rewarded"}, {"placement", placement}});
}

bool AdManager::InterstitialAvailable() const { return false; }

void AdManager::SuggestRewarded(const std::string& placement) { sdk::Analytics::RewardedAdSuggested(placement); }

bool AdManager::IsRVReady() const { return rewardedVideoLoaded; }

}  // namespace game
