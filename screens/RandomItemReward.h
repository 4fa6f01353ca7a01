#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The level's random item offered on the level-success screen.
class RandomItemReward : public SceneSingleton<RandomItemReward> {
public:
    void ResetRandomItem();
    void GenerateRandomItem();
};

}  // namespace game
