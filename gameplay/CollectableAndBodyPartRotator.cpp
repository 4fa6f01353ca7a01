/*
 * Defines `Init` with an empty body, so calling it has no effect.
 */
#include "gameplay/CollectableAndBodyPartRotator.h"

namespace game {

void CollectableAndBodyPartRotator::Init() {}

}  // namespace game
