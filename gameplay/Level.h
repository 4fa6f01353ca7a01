#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BodyPart.h"
#include "core/Characters.h"
#include "core/LevelData.h"
#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

class BodyPartSpawner;
class Enemy;
class ItemCollectable;
class WallSpawner;

/// The track builder of the level being played.
class Level : public eng::Component {
public:
    /// Builds the level of `levelData` from the platform templates named in `levelPlatforms`.
    void Init(const LevelData& levelData, const std::vector<std::string>& levelPlatforms);
    /// Ends the level once: raises `LevelCompleted`; later calls do nothing until the next `Init`.
    void OnLevelCompleted(bool success);
    bool IsComplete() const { return isComplete_; }
    void SetIsComplete(bool complete) { isComplete_ = complete; }

    /// Whether the level is followed by a bonus level (`LevelManager::currentBonusLevel` is set).
    bool HasBonusLevel() const;
    /// Chooses the bonus level's template for the next build.
    void LoadBonusLevel();
    /// Forgets the bonus template, so the next build is a normal level.
    void DeleteBonusLevel();
    /// Finds and caches the level's item pickup, inactive ones included; nullptr when it has none.
    ItemCollectable* FindItemCollectable();
    ItemCollectable* GetItemCollectable() const { return itemCollectable_.Get(); }
    /// The safety re-deal after a wrong part: the next safety platform offers `newPart`, its middle pickup
    /// as `newHero`'s piece.
    void UpdateSafetyBodyparts(Characters newHero, BodyPart newPart);
    /// The end-of-level charge: arrows show once the ejected boss has passed them.
    void ShowArrowsAccordingToEnemyEjectPosition();
    /// The end-of-level charge: labels the wall row with its multipliers.
    void AddMultiToWall();
    Enemy* CurrentLevelEnemy() const { return currentLevelEnemy.Get(); }
    void SetCurrentLevelEnemy(Enemy* enemy);

    /// Raised once per level: true when it was won.
    eng::Event<bool> LevelCompleted;
    std::optional<LevelData> currentLevelData;
    /// The root of the built track.
    eng::Handle<eng::GameObject> spawnedLevel;
    eng::Handle<Enemy> currentLevelEnemy;
    eng::Handle<WallSpawner> wallSpawner;

private:
    bool isComplete_ = false;
    eng::Handle<ItemCollectable> itemCollectable_;
};

}  // namespace game
