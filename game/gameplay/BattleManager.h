#pragma once

#include "eng/core/Object.h"
#include "game/kit/SceneSingleton.h"

namespace game {

class Enemy;

/// The tap fights against the boss or the bonus chest.
class BattleManager : public SceneSingleton<BattleManager> {
public:
    void Init();
    /// One tap's hit in the fight against the boss.
    void DoBattle();
    /// One tap's hit on the bonus level's chest.
    void FightChest();

    /// The boss of the fight, none in chest fights.
    eng::Handle<Enemy> enemy;
};

}  // namespace game
