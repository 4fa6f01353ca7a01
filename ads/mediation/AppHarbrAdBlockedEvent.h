/*
 * Describes one blocked ad to the analytics tracker. The constructor fixes the category to
 * ad_event and takes over both strings; when the event is written out, WriteProperties adds them
 * to the given object under the keys "ad_unit_id" and "ad_type", leaving its other keys alone.
 */
#pragma once

#include <string>

#include "sdk/core/analytics/AnalyticsEvent.h"

namespace ads::max {

/// "appharbr_ad_blocked": the ad-quality service blocked an ad of a unit ("Interstitial", "Rewarded", "Banner").
class AppHarbrAdBlockedEvent : public sdk::analytics::AnalyticsEvent {
public:
    AppHarbrAdBlockedEvent(std::string adUnitId, std::string adType)
        : AnalyticsEvent(sdk::analytics::EventCategory::ad_event),
          AdUnitId(std::move(adUnitId)),
          AdType(std::move(adType)) {}
    std::string EventName() const override { return "appharbr_ad_blocked"; }

    std::string AdUnitId;
    std::string AdType;

protected:
    std::string_view ClassName() const override { return "AppHarbrAdBlockedEvent"; }
    void WriteProperties(eng::Json& data) const override {
        data["ad_unit_id"] = AdUnitId;
        data["ad_type"] = AdType;
    }
};

}  // namespace ads::max
