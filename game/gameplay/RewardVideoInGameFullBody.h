#pragma once

#include "eng/scene/GameObject.h"
#include "game/gameplay/RewardVideoInGame.h"

namespace game {

class FullBodyCollectable;

/// The rewarded video of a full-hero pickup: a watched video transforms the runner into the pickup's hero.
class RewardVideoInGameFullBody : public RewardVideoInGame {
public:
    /// The pickup this video belongs to.
    eng::Handle<FullBodyCollectable> fullBody;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
