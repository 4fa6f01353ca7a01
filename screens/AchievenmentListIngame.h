#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The mission list shown during a level.
class AchievenmentListIngame : public SceneSingleton<AchievenmentListIngame> {
public:
    void Init();
};

}  // namespace game
