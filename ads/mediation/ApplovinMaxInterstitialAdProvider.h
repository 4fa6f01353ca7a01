#pragma once

#include "ads/mediation/MaxFullScreenAdProvider.h"

namespace ads::max {

/// The interstitial ads of the mediation service.
class ApplovinMaxInterstitialAdProvider final : public MaxFullScreenAdProvider<InterstitialProviderTraits> {
public:
    using MaxFullScreenAdProvider::MaxFullScreenAdProvider;
};

}  // namespace ads::max
