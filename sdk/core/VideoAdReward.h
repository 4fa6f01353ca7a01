#pragma once

#include <cstdint>
#include <string>

#include "sdk/ads/AdPayloads.h"

namespace sdk {

/// The reward of a watched rewarded video.
class VideoAdReward {
public:
    VideoAdReward(std::string placement, std::string name, int32_t amount)
        : rewardName(std::move(name)), rewardAmount(amount), placementName(std::move(placement)) {}
    VideoAdReward(std::string name, int32_t amount) : VideoAdReward("default", std::move(name), amount) {}
    /// An ads-layer reward, with the placement it was earned under.
    explicit VideoAdReward(const IAdReward& reward)
        : VideoAdReward(reward.AdPlacementName(), reward.Name(), reward.Amount()) {}

    const std::string& getRewardName() const { return rewardName; }
    int32_t getRewardAmount() const { return rewardAmount; }
    const std::string& getPlacementName() const { return placementName; }

    std::string rewardName;
    int32_t rewardAmount;
    std::string placementName;
};

}  // namespace sdk
