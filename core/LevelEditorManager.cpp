/*
 * Passes its own hero to the LevelManager, or does nothing without one.
 */
#include "core/LevelEditorManager.h"

#include "core/LevelManager.h"

namespace game {

void LevelEditorManager::SetLevelHero() {
    if (LevelManager* levels = LevelManager::Instance()) levels->SetCurrentLevelHero(hero);
}

}  // namespace game
