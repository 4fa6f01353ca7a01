#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// Designer tuning of the runner; `forwardSpeed` is the live forward speed that motion applies.
class GameConfiguration : public SceneSingleton<GameConfiguration> {
public:
    float sidewaysSpeed = 0;
    float normalSpeed = 0;
    float forwardSpeed = 0;
    float forwardLimpSpeed = 0;
    float forwardCrawlSpeed = 0;
    float forwardFlySpeed = 0;
    float wrongBodyPartSpeedDecay = 0;
};

}  // namespace game
