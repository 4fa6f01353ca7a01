/*
 * Shows or hides the level-success screen by switching its whole object.
 */
#include "screens/LevelSuccessUI.h"

#include "eng/scene/GameObject.h"

namespace game {

void LevelSuccessUI::Display() { gameObject()->SetActive(true); }

void LevelSuccessUI::Hide() { gameObject()->SetActive(false); }

}  // namespace game
