#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The tap fights against the boss or the bonus chest.
class BattleManager : public SceneSingleton<BattleManager> {
public:
    void Init();
};

}  // namespace game
