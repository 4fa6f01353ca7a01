/*
 * Keeps the level index and hero record; on a win at index 4, subscribers of LevelEnded run while
 * it is still 4, then it becomes 5.
 */
#include "core/LevelManager.h"

namespace game {

void LevelManager::LoadHeroes() {}

void LevelManager::LoadItems() {}

void LevelManager::Init() { isInitialized_ = true; }

void LevelManager::LoadCurrentLevel() {}

void LevelManager::ResetLevel() {}

void LevelManager::SetCurrentLevelHero(Characters hero) {
    for (const HeroData& record : allHeroes)
        if (record.hero == hero) currentLevelHero = record;
}

void LevelManager::OnLevelEnded(bool won) {
    if (LevelEnded.Empty()) return;
    LevelEnded.Invoke(won);
    if (won) ++currentLevelIndex_;
}

}  // namespace game
