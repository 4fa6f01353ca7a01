#pragma once

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

namespace ads {

/// Which providers serve: the dummies take precedence when forced for where the game runs.
struct AdProviderSelectionConfig {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "sdk-ads-ad-provider-selection"};
    bool ForceDummyAdsInEditor = true;
    bool ForceDummyAdsOnDevice = false;

    static void Describe(sdk::configuration::MemberTable<AdProviderSelectionConfig>& m) {
        m.Add("ForceDummyAdsInEditor", &AdProviderSelectionConfig::ForceDummyAdsInEditor)
            .Add("ForceDummyAdsOnDevice", &AdProviderSelectionConfig::ForceDummyAdsOnDevice);
    }
};

}  // namespace ads
