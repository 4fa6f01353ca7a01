#pragma once

#include <vector>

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
    /// Builds the wrong-hero list anew, a moment from now.
    void StartWrongHeroArray();
    /// Every hero id of the catalogue except the level hero's; empty until the list is built.
    const std::vector<int>& WrongHeroes() const { return wrongHeroes_; }
    /// Whether `hero` is on the wrong-hero list.
    bool CountsAsWrong(int hero) const;

private:
    eng::Coroutine GenerateWrongHeroArray();
    void TriggerTransformationEffects();
    void SelectFullTransformAnimation();
    void ReplaceModelWhenFull();

    Player& player_;
    std::vector<int> wrongHeroes_;
    eng::RoutineHandle wrongHeroRoutine_;
};

}  // namespace game
