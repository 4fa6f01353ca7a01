#pragma once

#include <string>

#include "eng/core/Event.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The one listener of every rewarded video: a watched one advances the "WatchAd" mission.
class RewardedVideoWatchedAchievementUpdater : public kit::SceneSingleton<RewardedVideoWatchedAchievementUpdater> {
public:
    std::string achievementKey = "WatchAd";
    /// A watched video advanced the mission: the missions list refreshes (connected by the composition root).
    eng::Event<RewardedVideoWatchedAchievementUpdater> MissionAdvanced;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardedVideoCompleted(bool success);

    bool listening_ = false;
};

}  // namespace game
