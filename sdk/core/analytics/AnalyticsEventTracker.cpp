/*
 * Passes events and ad revenue on to the registered back ends on the main thread. A tracked event
 * goes through Process, which offers it to each back end and then raises EventTracked. The posted
 * work looks the tracker up when it runs.
 */
#include "sdk/core/analytics/AnalyticsEventTracker.h"

#include "eng/World.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/ThreadUtils.h"
#include "sdk/core/analytics/TraceAnalyticsService.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::analytics {

AnalyticsEventTracker& AnalyticsEventTracker::Current() {
    return eng::World::Current().Service<AnalyticsEventTracker>();
}

AnalyticsEventTracker::AnalyticsEventTracker() { services_.push_back(std::make_shared<TraceAnalyticsService>()); }

EventId AnalyticsEventTracker::TrackEvent(std::shared_ptr<AnalyticsEvent> event) {
    // A null event gives an empty id and posts nothing.
    if (!event) return {};
    EventId id = event->Id();
    // The captured pointer keeps the event alive until the main thread has processed it.
    ThreadUtils::RunOnMainThread([event] { Current().Process(*event); });
    return id;
}

void AnalyticsEventTracker::TrackAdRevenue(const AdRevenueData& revenue) {
    ThreadUtils::RunOnMainThread([revenue] {
        for (const auto& service : Current().services_) service->TrackAdRevenue(revenue);
    });
}

void AnalyticsEventTracker::AddService(std::shared_ptr<IAnalyticsService> service) {
    if (service) services_.push_back(std::move(service));
}

void AnalyticsEventTracker::Process(const AnalyticsEvent& event) {
    // A failing back end must not keep the event from the others or from the listeners.
    auto services = services_;
    // The loop walks a copy, so a back end that calls AddService while tracking cannot invalidate
    // it; the added one starts with the next event.
    for (const auto& service : services) {
        try {
            service->TrackEvent(event);
        } catch (...) {
            static const auto logger = LoggerFactory::Create(sdk::logging::categories::AnalyticsEventTracker);
            logger->LogError("An analytics service failed to track " + event.EventName() + ".",
                             std::current_exception());
        }
    }
    EventTracked.Invoke(event);
}

}  // namespace sdk::analytics
