#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// The shared bob of the guide arrows: one tween moves this object's height, and every `Arrow` copies it.
class ArrowBounce : public kit::SceneSingleton<ArrowBounce> {
public:
    /// Restarts the bob: height 0.5 to 0.7 and back, 0.5 s each way, for ever.
    void Init();
};

}  // namespace game
