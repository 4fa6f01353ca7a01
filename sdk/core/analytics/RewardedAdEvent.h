#pragma once

#include "sdk/core/analytics/AdEvent.h"

namespace sdk::analytics {

/// An ad event about a rewarded video.
class RewardedAdEvent : public AdEvent {
public:
    RewardedAdEvent(std::string placementName, std::optional<int32_t> levelId)
        : AdEvent(std::move(placementName), "rewarded_video", levelId) {}
};

}  // namespace sdk::analytics
