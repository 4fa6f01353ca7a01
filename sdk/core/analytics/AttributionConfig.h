/*
 * Holds the settings that decide when ad revenue is reported, and the tables that map their JSON
 * names to fields. Cadence and threshold use custom entries so that negative numbers are raised to
 * 0 both on reading and on writing.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

namespace sdk::analytics {

/// When an ad type's revenues become an "af_ad_view" attribution event. Cadence and threshold never go below 0.
struct AdViewEventSettings {
    // These starting values report each display by itself, as long as its revenue is not negative.
    bool Enabled = true;
    int32_t Cadence = 1;
    double RevenueThreshold = 0;

    static void Describe(configuration::MemberTable<AdViewEventSettings>& m) {
        m.Add("Enabled", &AdViewEventSettings::Enabled)
            .AddCustom(
                "Cadence",
                [](const eng::Json& json, AdViewEventSettings& s, const std::string& path) {
                    // Seeded with the present value, so a read that assigns nothing keeps it.
                    int32_t value = s.Cadence;
                    configuration::detail::ReadValue(json, value, path);
                    // A cadence of -3 becomes 0, which the event manager treats like 1: no
                    // accumulation.
                    s.Cadence = std::max(value, 0);
                },
                [](const AdViewEventSettings& s) { return eng::Json(std::max(s.Cadence, 0)); })
            .AddCustom(
                "RevenueThreshold",
                [](const eng::Json& json, AdViewEventSettings& s, const std::string& path) {
                    double value = s.RevenueThreshold;
                    configuration::detail::ReadValue(json, value, path);
                    s.RevenueThreshold = std::max(value, 0.0);
                },
                [](const AdViewEventSettings& s) { return eng::Json(std::max(s.RevenueThreshold, 0.0)); });
    }
};

/// "sdk-attribution-ad-view": the settings per ad type, and those of any other type.
struct AttributionConfig {
    static constexpr configuration::ConfigAttribute Attribute{.Id = "sdk-attribution-ad-view"};
    // Nothing here copies these into the three sections below; each of those starts from the
    // struct's own initial values.
    AdViewEventSettings DefaultSettings;
    AdViewEventSettings BannerSettings;
    AdViewEventSettings InterstitialSettings;
    AdViewEventSettings RewardedVideoSettings;

    static void Describe(configuration::MemberTable<AttributionConfig>& m) {
        m.Add("DefaultSettings", &AttributionConfig::DefaultSettings)
            .Add("BannerSettings", &AttributionConfig::BannerSettings)
            .Add("InterstitialSettings", &AttributionConfig::InterstitialSettings)
            .Add("RewardedVideoSettings", &AttributionConfig::RewardedVideoSettings);
    }
};

}  // namespace sdk::analytics
