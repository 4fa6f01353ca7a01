#pragma once

#include <string>

#include "sdk/core/DesignDimensions.h"
#include "sdk/core/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

/// A design event: its own name and its dimensions (key1 to key5 for the keys given, score when given).
class DesignEvent : public AnalyticsEvent {
public:
    DesignEvent(std::string eventName, const DesignDimensions* dimensions);

    std::string EventName() const override { return eventName_; }
    /// The dimensions dictionary as sent.
    eng::Json Dimensions;

protected:
    std::string_view ClassName() const override { return "DesignEvent"; }
    void WriteProperties(eng::Json& data) const override {
        data["event_name"] = eventName_;
        data["dimensions"] = Dimensions;
    }

private:
    std::string eventName_;
};

}  // namespace sdk::analytics
