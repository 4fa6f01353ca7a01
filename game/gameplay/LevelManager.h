#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"
#include "game/kit/EGamePhase.h"
#include "game/kit/EnemyCharacter.h"
#include "game/kit/ItemID.h"
#include "game/records/BonusLevelData.h"
#include "game/records/HeroData.h"
#include "game/records/ItemData.h"
#include "game/records/LevelData.h"
#include "kit/SceneSingleton.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace game {

class ShopItem;

class Level;

/// The level sequence: the designer catalogues (levels, bonus and seasonal levels, platform templates, heroes,
/// items), the ever-growing index of the level to play and the rule that maps it onto the catalogue, the bonus
/// level that follows a level, the level's three heroes, and the events through which the game learns that a
/// level was built or ended. It builds nothing itself: the track builder `Level` does.
class LevelManager : public kit::SceneSingleton<LevelManager> {
public:
    /// Levels 1 to this many are played once; the sequence then loops over the records after them.
    static constexpr int kLevelsPlayedOnce = 5;
    /// The highest level index: a win there stays there, and a larger saved index is read as it.
    static constexpr int kMaxLevelIndex = 1'000'000;

    /// Fill `allHeroes` and `allItems` from "HeroData" and "ItemData"; a second record of the same hero or item
    /// is logged and left out.
    void LoadHeroes();
    void LoadItems();
    /// Loads the level catalogues, sorts the heroes by unlock level, builds the first level and listens for the
    /// end of every level.
    void Init();
    /// Builds the level of `CurrentLevelIndex` with its bonus level, heroes and world (in the level-editor scene,
    /// the editor's level). Nothing is built from an empty catalogue.
    void LoadCurrentLevel();
    /// Tears the built level down.
    void ResetLevel();

    /// The catalogue entry a level index plays: indices past the end loop over the records after the first five;
    /// with five records or fewer the whole catalogue repeats. A negative index plays the first record.
    int GetActualLevelIndex(int levelIndex) const;
    /// Whether the 0-based level is followed by a bonus level: after every fifth level with
    /// "BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", else after every X-th ("BONUS_LEVEL_EVERY_X_LEVELS"; none for X of 0
    /// or less). Never without bonus records.
    bool HasBonusLevel(int levelIndex) const;
    /// The bonus record that follows `CurrentLevelIndex`: the bonus levels in turn, cycling; 0 when there is none.
    int IndexOfBonusLevel() const;

    /// The hero's record; an empty record (hero None) when the catalogue has none.
    HeroData GetHeroData(Characters hero) const;
    /// The hero's record, or nullptr.
    const HeroData* GetHeroDataFromCharacter(Characters hero) const;
    /// The item's record, or nullptr.
    const ItemData* GetItemData(ItemID item) const;
    /// `currentLevelHero` = the hero's record; unchanged when the catalogue has none.
    void SetCurrentLevelHero(Characters hero);
    void IncrementLevelIndex() {
        if (currentLevelIndex_ < kMaxLevelIndex) ++currentLevelIndex_;
    }
    /// The track builder's report, once per level: raises `LevelEnded`, then a win advances the index, so
    /// listeners see the index of the level just played. Without listeners nothing happens, not even the advance.
    void OnLevelEnded(bool won);

    int CurrentLevelIndex() const { return currentLevelIndex_; }
    /// A negative index (a damaged save) is logged and taken as 0; one past `kMaxLevelIndex` is taken as it.
    void SetCurrentLevelIndex(int index);
    /// The catalogue entry of the level last loaded.
    int ActualLevelIndex() const { return actualLevelIndex_; }
    bool IsInitialized() const { return isInitialized_; }
    bool IsTutorial() const { return true; }

    std::vector<LevelData> levels;
    std::vector<BonusLevelData> bonusLevels;
    std::vector<BonusLevelData> christmasLevels;
    /// Template names by platform index; an index without a valid record holds an empty name.
    std::vector<std::string> levelPlatforms;
    std::vector<HeroData> allHeroes;
    std::vector<ItemData> allItems;

    std::optional<LevelData> currentLevelData;
    /// The bonus level offered after the current level, when it has one.
    std::optional<BonusLevelData> currentBonusLevel;
    BonusCharacters currentBonusCharacter = BonusCharacters::None;
    int currentBonusLevelReward = 0;
    EnemyCharacter currentLevelEnemy = EnemyCharacter::Morgrath;
    std::optional<HeroData> currentLevelHero;
    Characters hero1 = Characters::None;
    Characters hero2 = Characters::None;
    Characters hero3 = Characters::None;
    std::vector<Characters> levelHeroes;
    bool hideCrystal = false;
    bool hideObstacle = false;
    bool isInBonusLevel = false;
    eng::Handle<Level> LevelInstance;
    /// Nothing reads it.
    int bossLevelEveryXLevels = 5;

    /// Raised once per level with true on a win, before the index advances.
    eng::Event<LevelManager, bool> LevelEnded;
    /// Raised with the index of the level just built.
    eng::Event<LevelManager, int> onLevelLoaded;
    /// The current level was built: raises `onLevelLoaded` with its index.
    void ReportLevelLoaded() { onLevelLoaded.Invoke(currentLevelIndex_); }
    /// Raised at the end of `OnLevelEnded`, once `LevelEnded` has been handled and a win has advanced the index:
    /// the progress is to be saved, so a crash after the result screen loses neither the level nor its gems.
    eng::Event<LevelManager> LevelResultApplied;
    /// The game's phase, from the phase machine above (set by the composition root); unset reads as past start-up.
    std::function<EGamePhase()> gamePhaseSource;
    /// Whether the game is still in its start-up phase (`EGamePhase::Init`).
    bool InStartUp() const { return gamePhaseSource && gamePhaseSource() == EGamePhase::Init; }
    /// The player started the run from the menu (the composition root forwards the menus' start); the level's
    /// pickups that wait for the run listen here.
    eng::Event<LevelManager> RunStartedFromMenu;
    void ReportRunStartedFromMenu() { RunStartedFromMenu.Invoke(); }
    /// The item the level offers and its shop tile, drawn by the level-end offer above (set by the composition
    /// root); unset, there is none and the in-level item pickup stays hidden.
    std::function<ItemID()> offeredItemSource;
    std::function<ShopItem*()> offeredItemTileSource;
    ItemID OfferedItem() const { return offeredItemSource ? offeredItemSource() : ItemID::None; }
    ShopItem* OfferedItemTile() const { return offeredItemTileSource ? offeredItemTileSource() : nullptr; }
    /// Told the 1-based level at every level build outside the level editor.
    eng::Handle<meta::UIForceInternetPopup> uiForceInternetPopup;

private:
    void InitializeLevels();
    std::vector<LevelData> LoadLevels(std::string_view folder) const;
    void InitHeroes();
    /// Vexmoor stands for the player's starting hero in the very first level.
    Characters SwitchStarting(Characters hero) const;
    void LoadLevelEditorLevel();
    void BuildLevel();

    int currentLevelIndex_ = 0;
    int actualLevelIndex_ = 0;
    bool isInitialized_ = false;
};

}  // namespace game
