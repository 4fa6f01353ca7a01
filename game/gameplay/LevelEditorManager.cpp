/*
 * Puts the tester's hero into a slot of the level by trading places with the hero already there.
 */
#include "game/gameplay/LevelEditorManager.h"

#include "game/gameplay/LevelManager.h"

namespace game {

void LevelEditorManager::SetLevelHero() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    levels->SetCurrentLevelHero(hero);
    if (levelData && levelData->name == "Level001") {
        const Characters displaced = levels->hero2;
        levels->hero2 = hero;
        if (levels->hero1 == hero) levels->hero1 = displaced;
    } else {
        const Characters displaced = levels->hero1;
        const bool wasSecond = levels->hero2 == hero;
        const bool wasThird = !wasSecond && levels->hero3 == hero;
        levels->hero1 = hero;
        // With slots A, B, C and test hero B the result is B, A, C; a hero from outside the slots
        // replaces A.
        if (wasSecond) levels->hero2 = displaced;
        if (wasThird) levels->hero3 = displaced;
    }
}

}  // namespace game
