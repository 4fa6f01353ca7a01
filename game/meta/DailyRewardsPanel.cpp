/*
 * Both methods have empty bodies, so calling either one changes nothing.
 */
#include "game/meta/DailyRewardsPanel.h"

namespace game {

void DailyRewardsPanel::Init() {}

void DailyRewardsPanel::InitAgainAtLevel2() {}

}  // namespace game
