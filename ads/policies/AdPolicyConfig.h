#pragma once

#include <cstdint>

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

// The ad-policy record: whether each format may preload and show now. Durations are whole seconds.
namespace ads {

struct InterstitialAdPolicyConfig {
    bool AllowAds = true;
    /// Startup delay of the first game session.
    int32_t ShowOnboardingBootDelay = 300;
    /// Startup delay of later sessions.
    int32_t ShowBootDelay = 0;
    /// Seconds since the last interstitial.
    int32_t ShowFrequencySeconds = 90;
    /// Seconds since the last rewarded video.
    int32_t ShowDelayAfterRv = 90;
    /// Levels completed since the last rewarded video.
    int32_t ShowLevelsAfterRv = 0;
    /// Levels completed in this process, first game session.
    int32_t ShowOnboardingFinishLevels = 0;
    /// Levels completed in this process, later sessions.
    int32_t ShowFinishLevels = 0;
    /// Levels completed since the last interstitial.
    int32_t ShowFrequencyLevels = 0;
    int32_t PreloadOnboardingBootDelay = 0;
    int32_t PreloadBootDelay = 0;

    static void Describe(sdk::configuration::MemberTable<InterstitialAdPolicyConfig>& m) {
        using C = InterstitialAdPolicyConfig;
        m.Add("AllowAds", &C::AllowAds)
            .Add("ShowOnboardingBootDelay", &C::ShowOnboardingBootDelay)
            .Add("ShowBootDelay", &C::ShowBootDelay)
            .Add("ShowFrequencySeconds", &C::ShowFrequencySeconds)
            .Add("ShowDelayAfterRv", &C::ShowDelayAfterRv)
            .Add("ShowLevelsAfterRv", &C::ShowLevelsAfterRv)
            .Add("ShowOnboardingFinishLevels", &C::ShowOnboardingFinishLevels)
            .Add("ShowFinishLevels", &C::ShowFinishLevels)
            .Add("ShowFrequencyLevels", &C::ShowFrequencyLevels)
            .Add("PreloadOnboardingBootDelay", &C::PreloadOnboardingBootDelay)
            .Add("PreloadBootDelay", &C::PreloadBootDelay);
    }
};

struct RewardedAdPolicyConfig {
    bool AllowAds = true;
    /// Every this many rewarded impressions a cooldown starts (0: never).
    int32_t ShowImprLimit = 50;
    /// The cooldown, in seconds.
    int32_t ShowImprLimitCooldown = 300;
    int32_t PreloadOnboardingBootDelay = 0;
    int32_t PreloadBootDelay = 0;

    static void Describe(sdk::configuration::MemberTable<RewardedAdPolicyConfig>& m) {
        using C = RewardedAdPolicyConfig;
        m.Add("AllowAds", &C::AllowAds)
            .Add("ShowImprLimit", &C::ShowImprLimit)
            .Add("ShowImprLimitCooldown", &C::ShowImprLimitCooldown)
            .Add("PreloadOnboardingBootDelay", &C::PreloadOnboardingBootDelay)
            .Add("PreloadBootDelay", &C::PreloadBootDelay);
    }
};

struct BannerAdPolicyConfig {
    bool AllowAds = true;
    /// Startup delay of the first game session only.
    int32_t ShowOnboardingBootDelay = 400;
    int32_t PreloadOnboardingBootDelay = 0;
    int32_t PreloadBootDelay = 0;

    static void Describe(sdk::configuration::MemberTable<BannerAdPolicyConfig>& m) {
        using C = BannerAdPolicyConfig;
        m.Add("AllowAds", &C::AllowAds)
            .Add("ShowOnboardingBootDelay", &C::ShowOnboardingBootDelay)
            .Add("PreloadOnboardingBootDelay", &C::PreloadOnboardingBootDelay)
            .Add("PreloadBootDelay", &C::PreloadBootDelay);
    }
};

struct AdPolicyConfig {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "sdk-ad-policies"};
    /// false: every format may preload and show, the groups are ignored.
    bool UseAdPolicies = false;
    BannerAdPolicyConfig BannerAdPolicies;
    RewardedAdPolicyConfig RewardedAdPolicies;
    InterstitialAdPolicyConfig InterstitialAdPolicies;

    static void Describe(sdk::configuration::MemberTable<AdPolicyConfig>& m) {
        m.Add("UseAdPolicies", &AdPolicyConfig::UseAdPolicies)
            .Add("BannerAdPolicies", &AdPolicyConfig::BannerAdPolicies)
            .Add("RewardedAdPolicies", &AdPolicyConfig::RewardedAdPolicies)
            .Add("InterstitialAdPolicies", &AdPolicyConfig::InterstitialAdPolicies);
    }
};

}  // namespace ads
