#pragma once

#include "sdk/core/analytics/AdEvent.h"

namespace sdk::analytics {

/// An ad event about a rewarded video.
class RewardedAdEvent : public AdEvent {
public:
    RewardedAdEvent(std::string placementName, std::optional<int32_t> levelId)
        : AdEvent(std::move(placementName), "rewarded_video", levelId) {}

    /// `prefix` + ":{placement}:{level}".
    DesignEventForm FormFor(std::string_view prefix, double value = 0) const {
        return {std::string(prefix) + ":" + PlacementName + ":" + std::to_string(LevelId.value_or(0)), value};
    }
};

}  // namespace sdk::analytics
