#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The level's random item offered on the level-success screen.
class RandomItemReward : public SceneSingleton<RandomItemReward> {
public:
    void ResetRandomItem();
    void GenerateRandomItem();
};

}  // namespace game
