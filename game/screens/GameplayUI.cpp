#include "game/screens/GameplayUI.h"

#include "eng/scene/GameObject.h"
#include "game/screens/BossBattleUI.h"

namespace game {

void GameplayUI::Init() {}

void GameplayUI::ActivateAllArmorsUI(Characters hero) { allArmorsHero = hero; }

void GameplayUI::FlashUI() { ++flashes; }

void GameplayUI::SwitchToBattle(bool on) {
    battleLayout = on;
    if (BossBattleUI* panel = bossBattleUI.Get()) panel->gameObject()->SetActive(on);
}

}  // namespace game
