#include "gameplay/ArrowBounce.h"

namespace game {

void ArrowBounce::Init() {}

}  // namespace game
