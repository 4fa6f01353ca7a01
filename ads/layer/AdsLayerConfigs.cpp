/*
 * Registers the ads layer's record types with ConfigInfo, leaving the banner records to
 * RegisterBannerConfigs.
 */
#include "ads/layer/AdsLayerConfigs.h"

#include "ads/layer/AdProviderSelectionConfig.h"
#include "ads/layer/AdWaterfallConfig.h"
#include "ads/layer/BannerWaterfallConfig.h"
#include "ads/policies/AdPolicyConfig.h"
#include "sdk/config/ConfigInfo.h"

namespace ads {

void RegisterAdsLayerConfigs() {
    using sdk::configuration::ConfigInfo;
    // The string given here is separate from the Id in the record's Attribute, which for this one
    // is "sdk-ads-ad-provider-selection".
    ConfigInfo::Register<AdProviderSelectionConfig>("AdProviderSelectionConfig");
    ConfigInfo::Register<InterstitialWaterfallConfig>("InterstitialWaterfallConfig");
    ConfigInfo::Register<RewardedWaterfallConfig>("RewardedWaterfallConfig");
    ConfigInfo::Register<AdPolicyConfig>("AdPolicyConfig");
    RegisterBannerConfigs();
}

}  // namespace ads
