#include "game/screens/BonusLevelSelectUI.h"

namespace game {

void BonusLevelSelectUI::EnableBonusModel(bool trigger) {
    if (eng::GameObject* content = bonusScreenAssets.Get()) content->SetActive(trigger);
}

}  // namespace game
