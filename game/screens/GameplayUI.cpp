#include "game/screens/GameplayUI.h"

namespace game {

void GameplayUI::Init() {}

void GameplayUI::ActivateAllArmorsUI(Characters hero) { allArmorsHero = hero; }

void GameplayUI::FlashUI() { ++flashes; }

void GameplayUI::SwitchToBattle(bool on) { battleLayout = on; }

}  // namespace game
