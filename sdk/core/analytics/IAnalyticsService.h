#pragma once

#include <functional>
#include <string>

#include "sdk/core/AdRevenueData.h"
#include "sdk/core/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

/// An analytics back end: it receives every processed event and reports once that it has initialised.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Starts the back end; `initialized` is called once it is ready (on any thread).
    virtual void Initialize(std::function<void()> initialized) = 0;
    virtual void TrackEvent(const AnalyticsEvent& event) = 0;
    virtual void TrackAdRevenue(const AdRevenueData& revenue) {}
    virtual void TrackErrorEvent(int severity, const std::string& message) {}
    virtual void ValidateIntegration() {}
};

}  // namespace sdk::analytics
