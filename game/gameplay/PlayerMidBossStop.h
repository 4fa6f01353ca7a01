#pragma once

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"

namespace game {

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

private:
    eng::Coroutine CanRunAgain();

    Player& player_;
    eng::RoutineHandle canRunAgainRoutine_;
};

}  // namespace game
