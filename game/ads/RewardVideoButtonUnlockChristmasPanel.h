#pragma once

#include <cstdint>

#include "game/ads/RewardVideoButton.h"

namespace game {

/// A seasonal level button's video: a watched video counts one towards unlocking level `buttonIndex`.
class RewardVideoButtonUnlockChristmasPanel : public RewardVideoButton {
public:
    int32_t buttonIndex = 0;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
