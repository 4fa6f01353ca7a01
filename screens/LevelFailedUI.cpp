#include "screens/LevelFailedUI.h"

#include "eng/scene/GameObject.h"

namespace game {

void LevelFailedUI::Display() { gameObject()->SetActive(true); }

void LevelFailedUI::Hide() { gameObject()->SetActive(false); }

}  // namespace game
