#pragma once

#include <cstdint>
#include <string>

namespace sdk {

/// The reward of a watched rewarded video.
class VideoAdReward {
public:
    VideoAdReward(std::string placementName, std::string rewardName, int32_t rewardAmount)
        : rewardName(std::move(rewardName)), rewardAmount(rewardAmount), placementName(std::move(placementName)) {}
    VideoAdReward(std::string rewardName, int32_t rewardAmount)
        : VideoAdReward("default", std::move(rewardName), rewardAmount) {}

    const std::string& getRewardName() const { return rewardName; }
    int32_t getRewardAmount() const { return rewardAmount; }
    const std::string& getPlacementName() const { return placementName; }

    std::string rewardName;
    int32_t rewardAmount;
    std::string placementName;
};

}  // namespace sdk
