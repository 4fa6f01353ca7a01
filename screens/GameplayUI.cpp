#include "screens/GameplayUI.h"

namespace game {

void GameplayUI::Init() {}

}  // namespace game
