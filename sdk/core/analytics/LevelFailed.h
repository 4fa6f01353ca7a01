/*
 * A progression event that adds to the level why it was lost and, if known, how far the player
 * got.
 */
#pragma once

#include <optional>
#include <string>

#include "sdk/core/analytics/ProgressionEvent.h"

namespace sdk::analytics {

class LevelFailed : public ProgressionEvent {
public:
    LevelFailed(int32_t levelId, std::string reason, std::optional<float> percentCompleted)
        : ProgressionEvent(levelId), Reason(std::move(reason)), PercentCompleted(percentCompleted) {}
    std::string Reason;
    std::optional<float> PercentCompleted;

protected:
    std::string_view ClassName() const override { return "LevelFailed"; }
    void WriteProperties(eng::Json& data) const override {
        // The base writes level_id, which this event would lack without the call.
        ProgressionEvent::WriteProperties(data);
        data["reason"] = Reason;
        // An unknown percentage is written as JSON null, so the key is still there.
        data["percent_completed"] = PercentCompleted ? eng::Json(*PercentCompleted) : eng::Json(nullptr);
    }
};

}  // namespace sdk::analytics
