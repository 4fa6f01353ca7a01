/*
 * Turns analytics events and ad revenues into trace records, and returns before building any JSON
 * when the trace is off.
 */
#include "sdk/core/analytics/TraceAnalyticsService.h"

#include "eng/trace/Trace.h"

namespace sdk::analytics {

void TraceAnalyticsService::TrackEvent(const AnalyticsEvent& event) {
    if (!eng::Trace::Enabled()) return;
    eng::Json record{{"event", event.EventName()}, {"category", event.CategoryName()}};
    const eng::Json data = event.GetData();
    // The parameters go in beside the two fixed keys at the same level, after them: a parameter
    // itself named "event" or "category" would replace the fixed value.
    for (const auto& [key, value] : data.items()) record[key] = value;
    eng::Trace::Emit("analytics", std::move(record));
}

void TraceAnalyticsService::TrackAdRevenue(const AdRevenueData& revenue) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit("ad_revenue", {{"platform", revenue.AdPlatform},
                                    {"currency", revenue.Currency},
                                    {"revenue", revenue.Revenue},
                                    {"network", revenue.NetworkName},
                                    {"ad_type", revenue.AdType},
                                    {"placement", revenue.AdPlacamentName},
                                    {"ad_unit_id", revenue.AdUnitId}});
}

}  // namespace sdk::analytics
