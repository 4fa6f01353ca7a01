#pragma once

#include "eng/math/Vector3.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"

namespace game {

class EnemyMidLevel;
class Player;

/// The runner's stop at a mid-level boss: it halts in front of it, fights it tap by tap and runs on with the
/// velocity it came with once the boss is down.
class PlayerMidBossStop {
public:
    explicit PlayerMidBossStop(Player& player) : player_(player) {}

    void Start(eng::GameObject* boss);
    void Hit();
    void Defeated();
    /// Stops the fight or the run-on under way, if any.
    void Stop();

    /// The boss last stopped at; none before the run's first.
    EnemyMidLevel* Boss() const;
    /// The velocity the runner came with, given back when it runs on.
    eng::Vector3 SpeedWhenStopped() const { return speedWhenMidBoss_; }

private:
    eng::Coroutine CanRunAgain();

    Player& player_;
    eng::Handle<EnemyMidLevel> midBoss_;
    eng::Vector3 speedWhenMidBoss_{};
    eng::RoutineHandle canRunAgainRoutine_;
};

}  // namespace game
