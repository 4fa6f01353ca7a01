/*
 * Holds the working copy of the run's speeds and changes it in place; TakeDesignerValues
 * overwrites all seven, so it has to come before the multiplier and any reversal, which it would
 * undo.
 */
#include "game/gameplay/RunnerSpeeds.h"

#include <cmath>

#include "game/records/GameConfiguration.h"

namespace game {

void RunnerSpeeds::TakeDesignerValues(const GameConfiguration& config) {
    normalSpeed = config.normalSpeed;
    forwardCrawlSpeed = config.forwardCrawlSpeed;
    forwardFlySpeed = config.forwardFlySpeed;
    forwardLimpSpeed = config.forwardLimpSpeed;
    sidewaysSpeed = config.sidewaysSpeed;
    wrongBodyPartSpeedDecay = config.wrongBodyPartSpeedDecay;
    forwardSpeed = config.forwardSpeed;
}

template <class F>
void RunnerSpeeds::ForEachSpeed(F&& f) {
    // Reverse and MakePositive reach only the speeds listed here, so a new speed that carries a
    // sign must be added.
    for (float* speed : {&normalSpeed, &forwardCrawlSpeed, &forwardFlySpeed, &forwardLimpSpeed, &sidewaysSpeed,
                         &wrongBodyPartSpeedDecay, &forwardSpeed})
        f(*speed);
}

void RunnerSpeeds::ApplySpeedMultiplier(double multiplier) {
    const auto multi = static_cast<float>(multiplier);
    // Scaling builds up: 1.2 applied twice gives 1.44. The sideways speed, the decay and
    // forwardSpeed are left as they are.
    normalSpeed *= multi;
    forwardFlySpeed *= multi;
    forwardCrawlSpeed *= multi;
    forwardLimpSpeed *= multi;
}

void RunnerSpeeds::Reverse() {
    ForEachSpeed([](float& speed) { speed = -speed; });
}

void RunnerSpeeds::MakePositive() {
    ForEachSpeed([](float& speed) { speed = std::fabs(speed); });
}

}  // namespace game
