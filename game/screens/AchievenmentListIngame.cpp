#include "game/screens/AchievenmentListIngame.h"

namespace game {

void AchievenmentListIngame::Init() {}

}  // namespace game
