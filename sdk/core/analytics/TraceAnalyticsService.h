#pragma once

#include "sdk/core/analytics/IAnalyticsService.h"

namespace sdk::analytics {

/// The analytics back end of this build: every event goes to the trace as kind "analytics" with "event" (its
/// name), "category" and its parameters; revenue as kind "ad_revenue". Ready at once.
class TraceAnalyticsService : public IAnalyticsService {
public:
    void Initialize(std::function<void()> initialized) override { initialized(); }
    void TrackEvent(const AnalyticsEvent& event) override;
    void TrackAdRevenue(const AdRevenueData& revenue) override;
};

}  // namespace sdk::analytics
