#pragma once

#include "game/kit/ItemID.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The level's random item offered on the level-success screen.
class RandomItemReward : public SceneSingleton<RandomItemReward> {
public:
    void ResetRandomItem();
    void GenerateRandomItem();
    /// The item offered for this level; None when there is none (the in-level item pickup then stays hidden).
    ItemID RandomItem() const { return randomItem; }
    /// Gives the offered item to the player.
    void UnlockItem();

    ItemID randomItem = ItemID::None;
};

}  // namespace game
