#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

// The waterfall records: which ad units a format tries, in order, and how hard.
namespace ads {

/// A wait that grows by a rate each step: InitialValue × (1 + GrowthRate)^n, in single precision.
struct GrowthCurve {
    GrowthCurve() = default;
    GrowthCurve(int32_t initialValue, float growthRate)
        : InitialValue(static_cast<float>(initialValue)), GrowthRate(growthRate) {}
    float InitialValue = 0;
    float GrowthRate = 0;
    float GetExponentialGrowth(int n) const {
        return InitialValue * std::pow(1.0f + GrowthRate, static_cast<float>(n));
    }
    static void Describe(sdk::configuration::MemberTable<GrowthCurve>& m) {
        m.Add("InitialValue", &GrowthCurve::InitialValue).Add("GrowthRate", &GrowthCurve::GrowthRate);
    }
};

/// One ad unit of a waterfall.
struct AdPlacementConfig {
    std::string AdUnitId;
    /// The unit's ad counts as high value when it is the loaded one.
    bool IsHighValue = false;
    bool operator==(const AdPlacementConfig&) const = default;
    static void Describe(sdk::configuration::MemberTable<AdPlacementConfig>& m) {
        m.Add("AdUnitId", &AdPlacementConfig::AdUnitId).Add("IsHighValue", &AdPlacementConfig::IsHighValue);
    }
};

/// The members every waterfall record has.
template <class Self>
struct AdWaterfallConfig {
    /// Attempts per load request, and the failed attempts in a row after which the format stops loading.
    int32_t MaxWaterfallAttempts = 3;
    /// Extra tries of the last unit at the end of an attempt.
    int32_t ExtraLoadAttempts = 2;
    /// The wait before each extra try, in milliseconds.
    GrowthCurve ExtraLoadDelay{500, 0.5f};
    std::vector<AdPlacementConfig> Ads;

    static void Describe(sdk::configuration::MemberTable<Self>& m) {
        m.Add("MaxWaterfallAttempts", &AdWaterfallConfig::MaxWaterfallAttempts)
            .Add("ExtraLoadAttempts", &AdWaterfallConfig::ExtraLoadAttempts)
            .Add("ExtraLoadDelay", &AdWaterfallConfig::ExtraLoadDelay)
            .Add("Ads", &AdWaterfallConfig::Ads);
    }
};

struct InterstitialWaterfallConfig : AdWaterfallConfig<InterstitialWaterfallConfig> {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "sdk-ads-interstitial-waterfall"};
};

struct RewardedWaterfallConfig : AdWaterfallConfig<RewardedWaterfallConfig> {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "sdk-ads-rewarded-waterfall"};
};

}  // namespace ads
