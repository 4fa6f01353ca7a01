#pragma once

#include "eng/core/Event.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/RewardVideoInGame.h"

namespace game {

class ItemCollectable;

/// The rewarded video of the in-level item pickup: a watched video gives the item to wear and unlocks it.
class RewardVideoInGameItemCollectable : public RewardVideoInGame {
public:
    RewardVideoInGameItemCollectable() { rvPlacementName = "ItemDuringLevel"; }

    /// The video's result (public so that the pickup's outcome can be told apart from the ad layer's timing).
    void OnRVCompleted(bool success) override;

    eng::Handle<ItemCollectable> item;
    /// A watched video gave the item: the level end's random item is unlocked for good (connected where the pickup
    /// is built, scenes/PlatformTemplates.cpp).
    eng::Event<RewardVideoInGameItemCollectable> ItemWon;
};

}  // namespace game
