#include "gameplay/BodyPartHandler.h"

namespace game {

void BodyPartHandler::Init() {}

}  // namespace game
