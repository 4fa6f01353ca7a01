#pragma once

#include <string>

#include "sdk/core/AdUnavailableReason.h"

namespace sdk::analytics {

/// The ad tracker the ads layer's front ends call (reached as `Analytics::Ads`).
class AdsAnalytics {
public:
    /// Remembers the placement as the last interstitial or rewarded attempt (by the ad type name "interstitial"
    /// or "rewarded_video"), then tracks the attempt.
    void UserTriesToShowAnAd(const std::string& placementName, const std::string& adTypeName);
    void AdShowFailed(const std::string& placementName, AdUnavailableReason reason, const std::string& adTypeName);
    void AdProviderShowRequest(const std::string& placementName, const std::string& adTypeName);

    const std::string& LastInterstitialPlacementNameAttempt() const { return lastInterstitialAttempt_; }
    const std::string& LastRewardedPlacementNameAttempt() const { return lastRewardedAttempt_; }

private:
    std::string lastInterstitialAttempt_;
    std::string lastRewardedAttempt_;
};

}  // namespace sdk::analytics
