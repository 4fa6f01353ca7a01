#pragma once

#include <cstdint>
#include <string>

#include "game/ads/RewardVideoButton.h"

namespace game {

class UIAchievement;

/// A free-gems offer: a watched video pays `rvRewardGemsAmount` as flying icons. The offer's panel closes
/// whatever the result, so a failed video never leaves it waiting on a second press.
class RewardVideoButtonGems : public RewardVideoButton {
public:
    static constexpr int32_t kDefaultGems = 250;
    static constexpr int kGemsPerIcon = 10;

    int32_t rvRewardGemsAmount = kDefaultGems;
    eng::Handle<eng::GameObject> objectToCloseAfterReward;

protected:
    /// Takes the remote amount when it differs, and shows it on the first child label as "+<amount>".
    void OnStart() override;
    void OnRVCompleted(bool success) override;
    bool TakesLateRewardOffScreen() const override { return true; }
};

/// The boosted-start popup's button: a watched video gives three drones. Its label is the popup's own text: the
/// gems amount it carries is not its reward, so it is never written there.
class RewardVideoButtonBoostedStart : public RewardVideoButton {
public:
    static constexpr int kDrones = 3;

    int32_t rvRewardGemsAmount = RewardVideoButtonGems::kDefaultGems;
    eng::Handle<eng::GameObject> objectToCloseAfterReward;

protected:
    void OnRVCompleted(bool success) override;
    bool TakesLateRewardOffScreen() const override { return true; }
};

/// A mission row's skip: a watched video completes `missionKey` and rebuilds the mission list.
class RewardVideoButtonSkipMission : public RewardVideoButton {
public:
    std::string missionKey;

protected:
    void OnRVCompleted(bool success) override;
};

/// A mission row's cooldown skip: a watched video ends the row's timer.
class RewardVideoButtonSkipTimer : public RewardVideoButton {
public:
    eng::Handle<UIAchievement> uiAchievement;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
