#include "gameplay/Level.h"

#include "core/LevelManager.h"
#include "eng/scene/GameObject.h"
#include "gameplay/ItemCollectable.h"

namespace game {

bool Level::HasBonusLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentBonusLevel.has_value();
}

void Level::LoadBonusLevel() {}

void Level::DeleteBonusLevel() {}

ItemCollectable* Level::FindItemCollectable() {
    itemCollectable_ = gameObject()->GetComponentInChildren<ItemCollectable>(true);
    return itemCollectable_.Get();
}

}  // namespace game
