#pragma once

#include <string>

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

namespace ads::max {

/// "appharbr-sdk-config": whether the ad-quality service starts, its keys per platform, its debug mode and which
/// formats it watches. The keys are the record's; the code holds none.
struct AppHarbrSdkConfig {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "appharbr-sdk-config"};
    bool Enabled = true;
    std::string AndroidApiKey;
    std::string IosApiKey;
    bool IsDebug = false;
    bool MonitorRewardedAds = true;
    bool MonitorInterstitialAds = true;
    bool MonitorBannerAds = true;
    static void Describe(sdk::configuration::MemberTable<AppHarbrSdkConfig>& m) {
        m.Add("Enabled", &AppHarbrSdkConfig::Enabled)
            .Add("AndroidApiKey", &AppHarbrSdkConfig::AndroidApiKey)
            .Add("IosApiKey", &AppHarbrSdkConfig::IosApiKey)
            .Add("IsDebug", &AppHarbrSdkConfig::IsDebug)
            .Add("MonitorRewardedAds", &AppHarbrSdkConfig::MonitorRewardedAds)
            .Add("MonitorInterstitialAds", &AppHarbrSdkConfig::MonitorInterstitialAds)
            .Add("MonitorBannerAds", &AppHarbrSdkConfig::MonitorBannerAds);
    }
};

/// Registers the ad-quality monitors' records with the configuration.
void RegisterAppHarbrConfigs();

}  // namespace ads::max
