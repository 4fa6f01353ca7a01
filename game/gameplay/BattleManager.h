#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/scene/GameObject.h"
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
    eng::Event<BattleManager, float> OnHpLost;
    /// The chest fight's closing step: its reward has flown, and the bonus stage is won.
    eng::Event<BattleManager> BonusStageWon;
    /// The chest fell and its reward started to fly: the HUD's boss bar goes.
    eng::Event<BattleManager> ChestFightWon;
    /// Where the chest's reward flies from (the bonus success screen; set by the composition root).
    eng::Handle<eng::GameObject> chestRewardOrigin;

    // The boss's push through the walls and the mid-level boss, reported by the enemies of the level (which come
    // and go with it) and raised here for the HUD.
    /// The pushed boss broke a wall showing `multiplier`; `first` for the first wall of the push.
    eng::Event<BattleManager, const std::string&, bool> BossWallBroken;
    /// The push is over and the runner wins: the multiplier goes.
    eng::Event<BattleManager> BossPushEnded;
    /// The mid-level boss's fight started, its hit points changed (left, of all), or it flew away.
    eng::Event<BattleManager> MidBossFightStarted;
    eng::Event<BattleManager, int, int> MidBossHpsChanged;
    eng::Event<BattleManager> MidBossFlewAway;
    void ReportBossWallBroken(const std::string& multiplier, bool first) { BossWallBroken.Invoke(multiplier, first); }
    void ReportBossPushEnded() { BossPushEnded.Invoke(); }
    void ReportMidBossFightStarted() { MidBossFightStarted.Invoke(); }
    void ReportMidBossHps(int left, int of) { MidBossHpsChanged.Invoke(left, of); }
    void ReportMidBossFlewAway() { MidBossFlewAway.Invoke(); }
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
