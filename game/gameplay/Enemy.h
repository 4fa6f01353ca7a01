#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The end-of-level boss. Only what the runner and the track builder call of it is here so far.
class Enemy : public eng::Component {
public:
    void Init();
    /// Not finished: the boss punches the runner (a loss). Finished: it dies, on its ragdoll with `setRagdoll`.
    void FinishEnemy(bool isFinished, bool setRagdoll);
    void TriggleIdleFightAnimation();

    /// Only a true enemy on the last platform becomes the level's boss.
    bool isTrueEnemy = true;
    /// The ejected boss has started its slide to the locked wall.
    bool moveToLockedWall = false;
    int initCount = 0;
    int punches = 0;
    int idleFightAnimations = 0;
    bool finishedWithRagdoll = false;
};

}  // namespace game
