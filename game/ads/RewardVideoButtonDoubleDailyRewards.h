#pragma once

#include "game/ads/RewardVideoButton.h"

namespace game {

/// The daily rewards' double offer: a watched video claims the offered day twice. The offer closes whatever the
/// result.
class RewardVideoButtonDoubleDailyRewards : public RewardVideoButton {
public:
    eng::Handle<eng::GameObject> objectToCloseAfterReward;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
