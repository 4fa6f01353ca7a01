#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "sdk/core/analytics/EventCategory.h"

namespace sdk::analytics {

/// A tracked event's identifier: a fresh random GUID.
struct EventId {
    std::string value;
    bool operator==(const EventId&) const = default;
};

/// The base of every tracked event: id, category, extra parameters and a name (by default the class name in
/// underscore case). Its parameters are its own properties in underscore case, then the extras (which win over a
/// property of the same key), then "liveops_env" when an active live-ops environment is set.
class AnalyticsEvent {
public:
    explicit AnalyticsEvent(analytics::EventCategory category);
    virtual ~AnalyticsEvent() = default;

    const analytics::EventId& Id() const { return eventId_; }
    analytics::EventCategory Category() const { return category_; }
    /// The category as text ("design_event").
    std::string_view CategoryName() const { return EventCategoryName(category_); }
    virtual std::string EventName() const;
    /// The parameters, as a JSON object in property order.
    eng::Json GetData() const;

    /// Extra parameters: a JSON object, or none.
    std::optional<eng::Json> ExtraParameters;

    /// The live-ops environment every event of the current world carries, when one is active.
    static void SetActiveLiveOpsEnvironment(std::optional<std::string> name);
    static std::optional<std::string> ActiveLiveOpsEnvironment();

protected:
    /// The event class's own name ("LevelStarted").
    virtual std::string_view ClassName() const = 0;
    /// Writes the class's public properties (not those of this base), keys in underscore case.
    virtual void WriteProperties(eng::Json& data) const = 0;

private:
    analytics::EventId eventId_;
    analytics::EventCategory category_;
};

}  // namespace sdk::analytics
