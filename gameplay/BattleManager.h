#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The tap fights against the boss or the bonus chest.
class BattleManager : public SceneSingleton<BattleManager> {
public:
    void Init();
    /// One tap's hit in the fight against the boss.
    void DoBattle();
    /// One tap's hit on the bonus level's chest.
    void FightChest();
};

}  // namespace game
