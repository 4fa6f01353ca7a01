/*
 * Turns the optional dimensions into a JSON object at construction, so the caller's pointer is not
 * kept.
 */
#include "sdk/core/analytics/DesignEvent.h"

namespace sdk::analytics {

DesignEvent::DesignEvent(std::string eventName, const DesignDimensions* dimensions)
    : AnalyticsEvent(EventCategory::design_event), Dimensions(eng::Json::object()), eventName_(std::move(eventName)) {
    if (!dimensions) return;
    const std::optional<std::string>* keys[] = {&dimensions->Key1, &dimensions->Key2, &dimensions->Key3,
                                                &dimensions->Key4, &dimensions->Key5};
    // Absent and empty keys are left out without renumbering: with only Key1 and Key4 set, the
    // object has key1 and key4.
    for (int i = 0; i < 5; ++i)
        if (*keys[i] && !(*keys[i])->empty()) Dimensions["key" + std::to_string(i + 1)] = **keys[i];
    if (dimensions->Score) Dimensions["score"] = *dimensions->Score;
}

}  // namespace sdk::analytics
