#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The bouncing arrow of the level.
class ArrowBounce : public SceneSingleton<ArrowBounce> {
public:
    void Init();
};

}  // namespace game
