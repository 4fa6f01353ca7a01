#pragma once

#include <string>

#include "eng/scene/Component.h"

namespace game {

/// Base of the rewarded pickups on the track: a contact stops the runner and plays a rewarded video. The video's
/// first result, whatever it is, gives the runner its input back, also when a grant fails or the pickup goes away
/// before the result, so no video that never ends leaves the runner frozen.
class RewardVideoInGame : public eng::Component {
public:
    /// Whether a rewarded video can play now.
    bool IsRewardReady() const;
    /// Nothing unless a video is ready; otherwise the runner stops and the video starts.
    void TriggerReward();
    /// A contact is waiting for its video's result.
    bool WaitingForVideo() const { return waiting_; }

    std::string rvPlacementName = "RVPlacementName";

protected:
    /// Starts the video as a rewarded button does.
    virtual void BuyFromRV();
    /// The video's result; the base does nothing. The runner's input is given back after it.
    virtual void OnRVCompleted(bool success);
    void OnDisable() override;
    /// Gives the runner its input back.
    static void GiveRunnerInputBack();
    void OnDestroy() override;

private:
    // Subscribed just before the video and removed at its result, so a later video of another placement is not
    // taken for this one.
    void HandleRVCompleted(bool success);
    void StopWaiting();

    bool waiting_ = false;
};

}  // namespace game
