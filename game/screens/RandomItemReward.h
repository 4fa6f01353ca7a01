#pragma once

#include "game/kit/ItemID.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The level's random item offered on the level-success screen.
class RandomItemReward : public SceneSingleton<RandomItemReward> {
public:
    void ResetRandomItem();
    void GenerateRandomItem();
    /// The item held for this level; None while no item is held.
    ItemID RandomItem() const { return randomItem; }

    ItemID randomItem = ItemID::None;
};

}  // namespace game
