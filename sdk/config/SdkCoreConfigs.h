#pragma once

#include <map>
#include <string>

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

// The SDK core's own settings records that no reader uses yet; their ids are fixed, their members this SDK's.
namespace sdk::configuration {

/// "quorl-privacy-config": whether the privacy service runs and whether it asks for tracking consent.
struct PrivacyConfig {
    static constexpr ConfigAttribute Attribute{.Id = "quorl-privacy-config"};
    bool IsPrivacyServiceEnabled = true;
    bool RequestTrackingConsent = false;
    static void Describe(MemberTable<PrivacyConfig>& m) {
        m.Add("IsPrivacyServiceEnabled", &PrivacyConfig::IsPrivacyServiceEnabled)
            .Add("RequestTrackingConsent", &PrivacyConfig::RequestTrackingConsent);
    }
};

/// The sampling of an event stream: a default rate, per-event rates, and whether sampling applies in the editor.
template <class Self>
struct SamplingConfig {
    float DefaultSamplingRate = 1.0f;
    std::map<std::string, float> EventSamplingRates;
    bool EnableInEditor = false;
    static void Describe(MemberTable<Self>& m) {
        m.Add("DefaultSamplingRate", &SamplingConfig::DefaultSamplingRate)
            .Add("EventSamplingRates", &SamplingConfig::EventSamplingRates)
            .Add("EnableInEditor", &SamplingConfig::EnableInEditor);
    }
};

/// "sdk-attribution-sampling".
struct AttributionSamplingConfig : SamplingConfig<AttributionSamplingConfig> {
    static constexpr ConfigAttribute Attribute{.Id = "sdk-attribution-sampling"};
};

/// "sdk-analytics-sampling".
struct AnalyticsSamplingConfig : SamplingConfig<AnalyticsSamplingConfig> {
    static constexpr ConfigAttribute Attribute{.Id = "sdk-analytics-sampling"};
};

}  // namespace sdk::configuration
