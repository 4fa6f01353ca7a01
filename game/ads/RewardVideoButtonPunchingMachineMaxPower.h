#pragma once

#include <string>

#include "eng/scene/Component.h"

namespace game {

/// The punching machine's rewarded retry, on the proposal panel beside its button: a watched video gives a fresh
/// charge whose punch breaks the machine.
class RewardVideoButtonPunchingMachineMaxPower : public eng::Component {
public:
    /// The button's press: nothing unless a video is ready; otherwise the video plays.
    void OnClick();

    std::string rvPlacementName = "MultiplyDynamic";

protected:
    void OnCreate() override;

private:
    // Subscribed just before the video and removed at its result, so another placement's video is not taken for
    // this one.
    void OnRVCompleted(bool success);
};

}  // namespace game
