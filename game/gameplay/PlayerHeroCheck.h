#pragma once

#include "eng/routine/Coroutine.h"

namespace game {

class Player;

/// The runner's hero check: the slots worn on it choose walking, limping, crawling, death or the transformation
/// into the full level hero, with the speed, animations, footsteps and effects of each. Also the list of wrong
/// heroes it counts.
class PlayerHeroCheck {
public:
    explicit PlayerHeroCheck(Player& player) : player_(player) {}

    void Check();
    /// The full level hero's model (when it replaces the pieces), effects and animation.
    void TransformIntoHero();
    /// Builds the wrong-hero list (`Player::characterIntArray`) anew, a moment from now.
    void StartWrongHeroArray();

private:
    eng::Coroutine GenerateWrongHeroArray();
    void TriggerTransformationEffects();
    void SelectFullTransformAnimation();
    void ReplaceModelWhenFull();

    Player& player_;
    eng::RoutineHandle wrongHeroRoutine_;
};

}  // namespace game
