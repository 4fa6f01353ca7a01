#include "game/gameplay/BoosterEffects.h"

namespace game {

void BoosterEffects::ActivateBoosters() {
    active_ = true;
    ++activations_;
}

void BoosterEffects::DeactivateBoosters() { active_ = false; }

}  // namespace game
