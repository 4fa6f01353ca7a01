#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The mission list shown during a level.
class AchievenmentListIngame : public SceneSingleton<AchievenmentListIngame> {
public:
    void Init();
};

}  // namespace game
