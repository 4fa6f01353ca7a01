#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// Hero progression: which heroes are unlocked and owned.
class HeroUnlocker : public SceneSingleton<HeroUnlocker> {
public:
    void Init();
    /// Unlocks the heroes due at the current level.
    void CheckAndUnlockHero();
};

}  // namespace game
