#pragma once

#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "kit/SceneSingleton.h"

namespace game {

class Enemy;

/// The tap fights against the boss or the bonus chest: every counted tap takes one hit point, the last one wins.
class BattleManager : public kit::SceneSingleton<BattleManager> {
public:
    /// Before every level: full hit points, the level's boss, no fight won.
    void Init();
    /// One tap's hit in the fight against the boss.
    void DoBattle();
    /// One tap's hit on the bonus level's chest.
    void FightChest();

    /// The boss (or chest) of the current level: the last active true enemy of the scene.
    eng::Handle<Enemy> enemy;
    /// Raised after every hit with the hit points left.
    eng::OpenEvent<float> OnHpLost;
    float currentHp = 0;
    /// The fight is won: taps change nothing until the next `Init`.
    bool finishing = false;
    /// The chest fight's closing step has run.
    bool isTweeningDone = false;

    /// The boss's prize, before the city builder's bonus.
    static constexpr int kBossReward = 300;
    /// The chest fight closes this long after its win for every 10 gems of the bonus reward.
    static constexpr float kChestCloseSecondsPer10Gems = 0.05f;

private:
    /// One hit of the runner; true when it was the last one.
    bool Hit();
    void CloseChestFight();
    static Enemy* FindTrueEnemy();
};

}  // namespace game
