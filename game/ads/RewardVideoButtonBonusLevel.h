#pragma once

#include "game/ads/RewardVideoButton.h"

namespace game {

class BonusLevelSelectUI;

/// The bonus offer's rewarded play button: a watched video unlocks the bonus levels and starts the offered one.
class RewardVideoButtonBonusLevel : public RewardVideoButton {
public:
    RewardVideoButtonBonusLevel() { rvPlacementName = "PlayBonusLevel"; }
    /// The button's press: nothing unless a video is ready; otherwise the video plays.
    void OnClick() { OnButtonClick(); }

    eng::Handle<BonusLevelSelectUI> bonusLevelSelectUI;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
