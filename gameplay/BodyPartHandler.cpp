/*
 * Defines both entry points with empty bodies, so calling them changes nothing.
 */
#include "gameplay/BodyPartHandler.h"

namespace game {

void BodyPartHandler::Init() {}

void BodyPartHandler::SwitchBodyPartToCrystals() {}

}  // namespace game
