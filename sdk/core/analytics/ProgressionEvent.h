#pragma once

#include <cstdint>

#include "sdk/core/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

/// A level's progression: started, failed or completed.
class ProgressionEvent : public AnalyticsEvent {
public:
    explicit ProgressionEvent(int32_t levelId) : AnalyticsEvent(EventCategory::progression_event), LevelId(levelId) {}
    int32_t LevelId;

protected:
    void WriteProperties(eng::Json& data) const override { data["level_id"] = LevelId; }
};

}  // namespace sdk::analytics
