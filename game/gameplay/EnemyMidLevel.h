#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The boss that stops the run halfway.
class EnemyMidLevel : public eng::Component {
public:
    void InitiateFight() { fighting = true; }
    /// One tap's hit of the runner.
    void GetHitByPlayer() { ++hitsTaken; }

    bool fighting = false;
    int hitsTaken = 0;
};

}  // namespace game
