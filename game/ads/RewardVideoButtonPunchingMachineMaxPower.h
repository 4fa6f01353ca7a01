#pragma once

#include "game/ads/RewardVideoButton.h"

namespace game {

/// The punching machine's rewarded retry, on the proposal panel beside its button: a watched video gives a fresh
/// charge whose punch breaks the machine.
class RewardVideoButtonPunchingMachineMaxPower : public RewardVideoButton {
public:
    RewardVideoButtonPunchingMachineMaxPower() { rvPlacementName = "MultiplyDynamic"; }
    /// The button's press: nothing unless a video is ready; otherwise the video plays.
    void OnClick() { OnButtonClick(); }

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
