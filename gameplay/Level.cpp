/*
 * Holds the level's data and its completion state, and answers lookups about the level. `Init`
 * opens a level for one completion, which `OnLevelCompleted` reports through `LevelCompleted`.
 */
#include "gameplay/Level.h"

#include "core/LevelManager.h"
#include "eng/scene/GameObject.h"
#include "gameplay/Enemy.h"
#include "gameplay/ItemCollectable.h"

namespace game {

void Level::Init(const LevelData& levelData, const std::vector<std::string>& levelPlatforms) {
    isComplete_ = false;
    currentLevelData = levelData;
}

void Level::OnLevelCompleted(bool success) {
    if (isComplete_) return;
    // Set before the event is raised, so a handler that calls back into this method returns at
    // once instead of raising it again.
    isComplete_ = true;
    LevelCompleted.Invoke(success);
}

void Level::UpdateSafetyBodyparts(Characters /*newHero*/, BodyPart /*newPart*/) {}

void Level::ShowArrowsAccordingToEnemyEjectPosition() {}

void Level::AddMultiToWall() {}

void Level::SetCurrentLevelEnemy(Enemy* enemy) { currentLevelEnemy = enemy; }

bool Level::HasBonusLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentBonusLevel.has_value();
}

void Level::LoadBonusLevel() {}

void Level::DeleteBonusLevel() {}

ItemCollectable* Level::FindItemCollectable() {
    // Searches anew on each call and overwrites the cache, even with nullptr.
    itemCollectable_ = gameObject()->GetComponentInChildren<ItemCollectable>(true);
    return itemCollectable_.Get();
}

}  // namespace game
