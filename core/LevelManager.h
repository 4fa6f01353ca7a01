#pragma once

#include <optional>
#include <vector>

#include "core/BonusLevelData.h"
#include "core/Characters.h"
#include "core/HeroData.h"
#include "core/SceneSingleton.h"
#include "eng/core/Event.h"

namespace game {

class Level;

/// The level sequence: the index of the level to play, the level's hero and bonus level, and the events
/// through which the game learns that a level was built or ended.
class LevelManager : public SceneSingleton<LevelManager> {
public:
    void LoadHeroes();
    void LoadItems();
    /// Builds the first level.
    void Init();
    /// Builds the level of `CurrentLevelIndex`.
    void LoadCurrentLevel();
    /// Tears the built level down.
    void ResetLevel();
    void IncrementLevelIndex() { ++currentLevelIndex_; }
    /// `currentLevelHero` = the last record of `allHeroes` for `hero`; unchanged when none matches.
    void SetCurrentLevelHero(Characters hero);
    /// The track builder's report: raises `LevelEnded`, then a win advances the index. Without subscribers
    /// nothing happens, not even the advance.
    void OnLevelEnded(bool won);

    int CurrentLevelIndex() const { return currentLevelIndex_; }
    void SetCurrentLevelIndex(int index) { currentLevelIndex_ = index; }
    bool IsInitialized() const { return isInitialized_; }

    std::vector<HeroData> allHeroes;
    std::optional<HeroData> currentLevelHero;
    /// The bonus level offered after the current level, when it has one.
    std::optional<BonusLevelData> currentBonusLevel;
    bool isInBonusLevel = false;
    eng::Handle<Level> LevelInstance;

    /// Raised once per level with true on a win, before the index advances.
    eng::Event<bool> LevelEnded;
    /// Raised with the index of the level just built.
    eng::Event<int> onLevelLoaded;

private:
    int currentLevelIndex_ = 0;
    bool isInitialized_ = false;
};

}  // namespace game
