#pragma once

#include <memory>
#include <vector>

#include "eng/core/Event.h"
#include "sdk/core/AdRevenueData.h"
#include "sdk/core/analytics/AnalyticsEvent.h"
#include "sdk/core/analytics/IAnalyticsService.h"

namespace sdk::analytics {

/// Hands tracked events to the analytics back ends, in registration order, on the main thread. One per world.
class AnalyticsEventTracker {
public:
    /// Processes the event now on the main thread; from another thread posts the processing to the main thread
    /// and returns at once. Either way returns the event's id.
    static EventId TrackEvent(std::shared_ptr<AnalyticsEvent> event);
    static void TrackAdRevenue(const AdRevenueData& revenue);
    static AnalyticsEventTracker& Current();
    /// Starts with the trace back end registered.
    AnalyticsEventTracker();

    void AddService(std::shared_ptr<IAnalyticsService> service);
    const std::vector<std::shared_ptr<IAnalyticsService>>& Services() const { return services_; }

    /// Raised on the main thread after each processed event.
    eng::Event<AnalyticsEventTracker, const AnalyticsEvent&> EventTracked;

private:
    void Process(const AnalyticsEvent& event);
    std::vector<std::shared_ptr<IAnalyticsService>> services_;
};

}  // namespace sdk::analytics
