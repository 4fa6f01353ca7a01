#pragma once

#include <memory>
#include <string>

#include "ads/layer/AdWaterfallConfig.h"
#include "sdk/ads/BannerStyle.h"

namespace ads {

/// A banner style as designer data holds it: read-only once loaded.
struct BannerStyleRecord final : sdk::IReadOnlyBannerStyle {
    BannerStyleRecord() = default;
    BannerStyleRecord(sdk::BannerPosition where, const eng::Color& color) : position(where), backgroundColor(color) {}
    sdk::BannerPosition Position() const override { return position; }
    eng::Color BackgroundColor() const override { return backgroundColor; }

    sdk::BannerPosition position = sdk::BannerPosition::Bottom;
    eng::Color backgroundColor{0, 0, 0, 0};
};

/// The banner's waterfall and the style a new banner starts with.
struct BannerWaterfallConfig : AdWaterfallConfig<BannerWaterfallConfig> {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "sdk-ads-banner-waterfall"};

    /// Bottom and fully transparent: the default, and what a style given as null reads as.
    static const BannerStyleRecord& NullStyle();

    /// JSON: {"Position": "Top" | "Bottom" (or 0 | 1), "BackgroundColor": "#RRGGBBAA"}; members left out keep
    /// the default's values.
    BannerStyleRecord DefaultBannerStyle = NullStyle();

    static void Describe(sdk::configuration::MemberTable<BannerWaterfallConfig>& m);
};

/// Makes the banner's records known to the configuration service.
void RegisterBannerConfigs();

}  // namespace ads
