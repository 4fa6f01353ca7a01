/*
 * Shows or hides the level-failed screen and keeps its two offers exclusive: enabling skip clears
 * revive, and the reverse.
 */
#include "screens/LevelFailedUI.h"

#include "eng/scene/GameObject.h"

namespace game {

void LevelFailedUI::Display() { gameObject()->SetActive(true); }

void LevelFailedUI::Hide() { gameObject()->SetActive(false); }

void LevelFailedUI::EnableSkip() {
    offersSkip = true;
    offersRevive = false;
}

void LevelFailedUI::EnableRevive() {
    offersRevive = true;
    offersSkip = false;
}

}  // namespace game
