#pragma once

#include <string>

#include "eng/scene/Component.h"

namespace game {

/// Base of the rewarded pickups on the track: a contact stops the runner and plays a rewarded video.
class RewardVideoInGame : public eng::Component {
public:
    /// Whether a rewarded video can play now.
    bool IsRewardReady() const;
    /// Nothing unless a video is ready; otherwise the runner stops and the video starts.
    void TriggerReward();

    std::string rvPlacementName = "RVPlacementName";

protected:
    /// Starts the video as a rewarded button does.
    virtual void BuyFromRV();
    /// The video's result; the base does nothing.
    virtual void OnRVCompleted(bool success);

private:
    // Subscribed just before the video and removed at its result, so a later video of another placement is not
    // taken for this one.
    void HandleRVCompleted(bool success);
};

}  // namespace game
