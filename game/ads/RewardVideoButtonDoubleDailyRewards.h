#pragma once

#include "game/ads/RewardVideoButton.h"

namespace game {

class DailyRewardsPanel;

/// The daily rewards' double offer: a watched video claims the offered day twice. The offer closes whatever the
/// result.
class RewardVideoButtonDoubleDailyRewards : public RewardVideoButton {
public:
    eng::Handle<eng::GameObject> objectToCloseAfterReward;
    /// The panel whose offer this is, set where the panel is built.
    eng::Handle<DailyRewardsPanel> dailyRewardsPanel;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
