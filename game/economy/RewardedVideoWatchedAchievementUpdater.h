#pragma once

#include <string>

#include "kit/SceneSingleton.h"

namespace game {

/// The one listener of every rewarded video: a watched one advances the "WatchAd" mission.
class RewardedVideoWatchedAchievementUpdater : public kit::SceneSingleton<RewardedVideoWatchedAchievementUpdater> {
public:
    std::string achievementKey = "WatchAd";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardedVideoCompleted(bool success);

    bool listening_ = false;
};

}  // namespace game
