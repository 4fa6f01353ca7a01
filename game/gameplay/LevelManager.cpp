/*
 * Reads the designers' records into vectors, then turns the level index into the state of one
 * level and hands it to the track builder. Init ties the steps together: it loads platforms and
 * levels, sorts the heroes, builds the current level, picks the level hero and subscribes to the
 * builder's end event. It does not load heroes or items itself, so LoadHeroes has to run before
 * it. Later, OnLevelEnded moves the index, and the next LoadCurrentLevel reads it to refill the
 * current-level fields. Most rules here work on the running index; only the choice of the level
 * record uses the index mapped into the catalogue.
 */
#include "game/gameplay/LevelManager.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/scene/Facades.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelEditorManager.h"
#include "game/gameplay/WorldManager.h"
#include "game/records/EditorConfiguration.h"
#include "game/records/LevelPlatformData.h"
#include "game/services/ABManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

namespace {

// The switches of the level sequence; the copy in ABManager stays the same for a whole level.
bool BonusLevelAfterEveryBossLevel() {
    // Without an ABManager the boss rule is off, and the fallback interval of 0 below means no
    // bonus levels either.
    const ABManager* ab = ABManager::Instance();
    return ab && ab->BonusLevelAfterEveryBossLevel();
}

int64_t BonusLevelEveryXLevels() {
    const ABManager* ab = ABManager::Instance();
    return ab ? ab->BonusLevelEveryXLevels() : 0;
}

std::string AssetLabel(std::string_view folder, std::string_view name) {
    return "Asset " + std::string(folder) + "/" + std::string(name) + ".json";
}

// Keeps the first record of every key and logs the others, so that lookups by key have one answer.
template <class Record, class Key>
std::vector<Record> WithoutDuplicates(const std::vector<std::shared_ptr<Record>>& records, std::string_view folder,
                                      std::string_view field, Key (*keyOf)(const Record&),
                                      std::string_view (*nameOf)(Key)) {
    // The order of the surviving records is kept, so the first one loaded wins and its name is
    // given in the error for each later duplicate.
    std::vector<Record> kept;
    kept.reserve(records.size());
    // The kept records' keys, in step with `kept`: a catalogue holds a few dozen records, so a walk over them
    // costs less than a tree's nodes.
    std::vector<Key> keys;
    keys.reserve(records.size());
    for (const auto& record : records) {
        const Key key = keyOf(*record);
        // The position found here is also the owner's position in `kept`, because both vectors
        // grow together and a skipped record enters neither.
        const auto owner = std::find(keys.begin(), keys.end(), key);
        if (owner != keys.end()) {
            eng::Debug::LogError(AssetLabel(folder, record->name) + ": field '" + std::string(field) +
                                 "': " + std::string(nameOf(key)) + " already has the record " +
                                 kept[static_cast<size_t>(owner - keys.begin())].name + "; this one is left out");
            continue;
        }
        keys.push_back(key);
        kept.push_back(*record);
    }
    return kept;
}

}  // namespace

// ---------------------------------------------------------------- catalogues

void LevelManager::LoadHeroes() {
    auto& assets = eng::Resources::Store();
    allHeroes = WithoutDuplicates<HeroData, Characters>(
        assets.LoadAll<HeroData>("HeroData"), "HeroData", "hero", [](const HeroData& r) { return r.hero; },
        CharactersName);
    // The wrong-hero rules count on one record per hero.
    for (const NamedValue<Characters>& hero : NamesOf(Characters{}))
        if (hero.value != Characters::None && !GetHeroDataFromCharacter(hero.value))
            eng::Debug::LogWarning("HeroData holds no record of " + std::string(hero.name));
}

void LevelManager::LoadItems() {
    auto& assets = eng::Resources::Store();
    allItems = WithoutDuplicates<ItemData, ItemID>(
        assets.LoadAll<ItemData>("ItemData"), "ItemData", "item", [](const ItemData& r) { return r.item; }, ItemIDName);
}

void LevelManager::InitializeLevels() {
    auto& assets = eng::Resources::Store();

    // Platforms are read before the levels, because LoadLevels checks every level's platform order
    // against this table.
    levelPlatforms.clear();
    const auto platforms = assets.LoadAll<LevelPlatformData>("LevelPlatforms");
    // The record that took each index (the records are read as 0 to 99), for the error of a second one.
    std::vector<const LevelPlatformData*> platformOwners;
    for (const auto& platform : platforms) {
        const auto index = static_cast<size_t>(platform->index);
        if (index < platformOwners.size() && platformOwners[index]) {
            eng::Debug::LogError(AssetLabel("LevelPlatforms", platform->name) +
                                 ": field 'index': " + std::to_string(platform->index) + " is already the index of " +
                                 platformOwners[index]->name + "; this one is left out");
            continue;
        }
        // The owner pointers stay valid while the loop runs, since `platforms` holds the records
        // until the function returns.
        if (platformOwners.size() <= index) platformOwners.resize(index + 1, nullptr);
        platformOwners[index] = platform.get();
        if (levelPlatforms.size() <= index) levelPlatforms.resize(index + 1);
        levelPlatforms[index] = platform->templateName;
    }
    // Reports the gaps below the highest index as well as records with an empty template name:
    // with records for 0 and 2 only, index 1 holds an empty string and is logged.
    for (size_t i = 0; i < levelPlatforms.size(); ++i)
        if (levelPlatforms[i].empty())
            eng::Debug::LogError(eng::Format("LevelPlatforms holds no template of index {0}", i));

    const ABManager* ab = ABManager::Instance();
    levels = LoadLevels(ab && ab->CustomLevels() == 2 ? "LevelsData V2" : "LevelsData");

    // The records are copied in the order they were loaded, and for the bonus levels that is the
    // order in which IndexOfBonusLevel offers them.
    bonusLevels.clear();
    const auto bonus = assets.LoadAll<BonusLevelData>("BonusLevelsData");
    bonusLevels.reserve(bonus.size());
    for (const auto& record : bonus) bonusLevels.push_back(*record);
    christmasLevels.clear();
    const auto christmas = assets.LoadAll<BonusLevelData>("ChristmasLevelsData");
    christmasLevels.reserve(christmas.size());
    for (const auto& record : christmas) christmasLevels.push_back(*record);
}

std::vector<LevelData> LevelManager::LoadLevels(std::string_view folder) const {
    const auto records = eng::Resources::Store().LoadAll<LevelData>(folder);
    std::vector<LevelData> loaded;
    loaded.reserve(records.size());
    // One order's room for every record's.
    std::vector<int> order;
    std::string unused;
    for (const auto& record : records) {
        // A missing template (a damaged or absent platform file) costs its own piece of the track, not the level:
        // the track builder skips it. Only a level none of whose platforms exist is left out. The records are read
        // before the platforms are known, so the check comes here.
        order.clear();
        unused.clear();
        bool buildable = true;
        // Only a level with a platform order that parses is checked; one with a custom resource,
        // or with an order that does not parse, stays buildable.
        if (record->customLevelResource.empty() && ParseIndexString(record->platformsOrder, order, unused)) {
            std::string missing;
            size_t found = 0;
            for (int index : order) {
                // The space and comma around each number make the search match whole numbers, so "
                // 1," is not found inside " 11,". An order of 3, 7, 3 with neither template
                // present collects " 3, 7," and names 3 once.
                if (index < static_cast<int>(levelPlatforms.size()) &&
                    !levelPlatforms[static_cast<size_t>(index)].empty())
                    ++found;
                else if (missing.find(" " + std::to_string(index) + ",") == std::string::npos)
                    missing += " " + std::to_string(index) + ",";
            }
            // One usable platform is enough: the order 0, 9 with no template 9 gives found = 1 and
            // the level is kept.
            buildable = found > 0;
            if (!missing.empty()) {
                // Drops the last comma; the leading space already separates the first number from
                // the word before it.
                missing.pop_back();
                eng::Debug::LogError(AssetLabel(folder, record->name) + ": field 'platformsOrder': index" + missing +
                                     " has no platform template; " +
                                     (buildable ? "those platforms are skipped" : "the level is left out"));
            }
        }
        // A record left out moves the later ones down a place, and so changes which level each
        // index plays.
        if (buildable) loaded.push_back(*record);
    }
    return loaded;
}

void LevelManager::Init() {
    InitializeLevels();
    // Stable, so heroes reached at the same level keep the catalogue's order.
    std::stable_sort(allHeroes.begin(), allHeroes.end(), [](const HeroData& a, const HeroData& b) {
        // Sorting moves the records within the vector, so a pointer taken earlier from
        // GetHeroDataFromCharacter may afterwards show another hero.
        return a.atWhatLevelToUnlock < b.atWhatLevelToUnlock;
    });
    // Sets hero1, which the hero choice below needs. It also raises onLevelLoaded, so on the first
    // Init its listeners run before currentLevelHero is set and while IsInitialized is still
    // false.
    LoadCurrentLevel();
    const ABManager* ab = ABManager::Instance();
    const bool freeQuillon = ab && ab->FreeQuillon();
    // Overwrites whatever the record said, and without an ABManager the flag is true. This must
    // come before SetCurrentLevelHero, which copies the record.
    for (HeroData& record : allHeroes)
        if (record.hero == Characters::Quillon) record.isVideoUnlock = !freeQuillon;
    SetCurrentLevelHero(hero1);
    // The Contains check lets Init run again without a second subscription, which would handle
    // each level end twice and advance a win by two levels.
    if (Level* level = LevelInstance.Get(); level && !level->LevelCompleted.Contains<&LevelManager::OnLevelEnded>(this))
        level->LevelCompleted.Add<&LevelManager::OnLevelEnded>(this);
    isInitialized_ = true;
}

// ---------------------------------------------------------------- building and tearing down

void LevelManager::LoadCurrentLevel() {
    const EditorConfiguration* editor = EditorConfiguration::Instance();
    // The editor's level bypasses the sequence: no index mapping, no bonus level, no design event
    // and no onLevelLoaded.
    if (editor && editor->IsLevelEditorScene()) {
        LoadLevelEditorLevel();
        return;
    }
    // Unused assets need no unloading here: the catalogues share their records and nothing else stays loaded.
    if (levels.empty()) {
        eng::Debug::LogWarning("No level records are loaded: no level is built");
        return;
    }
    // The mapped index selects the record and nothing else; the running index still drives the
    // bonus rule, the event and the reports.
    actualLevelIndex_ = GetActualLevelIndex(currentLevelIndex_);
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    sdk::QuorlVantle::Bridge().TrackDesignEvent(eng::Format("Wallet:Level:{0}", currentLevelIndex_ + 1),
                                                wallet ? wallet->ModifyGems() : 0);
    // A copy, so the current level stays intact if the catalogue is loaded again.
    currentLevelData = levels[static_cast<size_t>(actualLevelIndex_)];
    hideCrystal = currentLevelData->hideCrystals;
    hideObstacle = currentLevelData->hideObstacles;
    // Tested with the running index, so the bonus rhythm carries on when the records start to
    // repeat.
    if (HasBonusLevel(currentLevelIndex_)) {
        currentBonusLevel = bonusLevels[static_cast<size_t>(IndexOfBonusLevel())];
        currentBonusCharacter = currentBonusLevel->bonusCharacter;
        currentBonusLevelReward = currentBonusLevel->bonusAmountToEarn;
    } else {
        // The bonus character and reward keep their last values.
        currentBonusLevel.reset();
    }
    // Heroes and enemy come from currentLevelData, and they are filled in before the build so that
    // the builder and the onLevelLoaded listeners meet the new level's values.
    InitHeroes();
    currentLevelEnemy = currentLevelData->enemy;
    BuildLevel();
    ReportLevelLoaded();
    if (meta::UIForceInternetPopup* popup = uiForceInternetPopup.Get()) popup->OnEnteredLevel(currentLevelIndex_ + 1);
}

void LevelManager::LoadLevelEditorLevel() {
    const LevelEditorManager* editor = LevelEditorManager::Instance();
    if (!editor || !editor->levelData) {
        eng::Debug::LogWarning("The level editor has no level record to test: no level is built");
        return;
    }
    // The heroes still pass through SwitchStarting, which looks at the running index even for an
    // editor level.
    currentLevelData = *editor->levelData;
    InitHeroes();
    currentLevelEnemy = currentLevelData->enemy;
    BuildLevel();
}

void LevelManager::BuildLevel() {
    if (WorldManager* worlds = WorldManager::Instance()) worlds->UpdateWorld();
    // Dereferences currentLevelData, so a caller must have set it first, as both loading paths do.
    if (Level* level = LevelInstance.Get())
        level->Init(*currentLevelData, levelPlatforms);
    else
        eng::Debug::LogWarning("LevelManager has no Level to build the level with");
}

void LevelManager::ResetLevel() {
    if (CollectableAndBodyPartRotator* rotator = CollectableAndBodyPartRotator::Instance())
        rotator->ResetObjectsToRotate();
    // The setter keeps the count at 0 once the drones are used up.
    if (BoostedStartManager* boost = BoostedStartManager::Instance())
        boost->SetCurrentDronesNumber(boost->CurrentDronesNumber() - 1);
    // Only the spawned object is destroyed; the Level component, the current level's data and the
    // index remain for the next load.
    if (Level* level = LevelInstance.Get())
        if (eng::GameObject* built = level->spawnedLevel.Get()) eng::Objects::Destroy(built);
}

// ---------------------------------------------------------------- the sequence

int LevelManager::GetActualLevelIndex(int levelIndex) const {
    const int count = static_cast<int>(levels.size());
    // With no records the result 0 is not a valid position, so a caller has to check for an empty
    // catalogue before indexing, as LoadCurrentLevel does.
    if (count == 0 || levelIndex <= 0) return 0;
    if (levelIndex < count) return levelIndex;
    // Also keeps the last line from dividing by zero at exactly five records. With 3 records,
    // index 4 replays record 1.
    if (count <= kLevelsPlayedOnce) {
        // No records are left to loop over after the first five: the whole catalogue repeats.
        eng::Debug::LogWarning(eng::Format("Only {0} level records: level {1} replays record {2}", count,
                                           levelIndex + 1, levelIndex % count));
        return levelIndex % count;
    }
    // With 12 records the loop covers records 5 to 11: index 12 gives 5 + 7 % 7 = 5, and index 14
    // gives 5 + 9 % 7 = 7.
    return kLevelsPlayedOnce + (levelIndex - kLevelsPlayedOnce) % (count - kLevelsPlayedOnce);
}

bool LevelManager::HasBonusLevel(int levelIndex) const {
    if (levelIndex < 0 || bonusLevels.empty()) return false;
    // The rules count levels from 1, and the wider type keeps the addition from overflowing at the
    // largest int.
    const int64_t level = static_cast<int64_t>(levelIndex) + 1;
    if (BonusLevelAfterEveryBossLevel()) return level % kLevelsPlayedOnce == 0;
    const int64_t every = BonusLevelEveryXLevels();
    // The first test also guards the remainder against a zero divisor. With X = 3, the indices 2,
    // 5 and 8 have a bonus level.
    return every > 0 && level % every == 0;
}

int LevelManager::IndexOfBonusLevel() const {
    const int64_t count = static_cast<int64_t>(bonusLevels.size());
    if (count == 0 || currentLevelIndex_ < 0) return 0;
    // Counted from 1 as in HasBonusLevel. Under the boss rule, index 9 is level 10, and 10 / 5 - 1
    // = 1 picks the second record.
    const int64_t level = static_cast<int64_t>(currentLevelIndex_) + 1;
    // The bonus levels are offered in turn: the first bonus level follows the first level that has one.
    if (BonusLevelAfterEveryBossLevel())
        return level % kLevelsPlayedOnce == 0 ? static_cast<int>((level / kLevelsPlayedOnce - 1) % count) : 0;
    const int64_t every = BonusLevelEveryXLevels();
    // Before the first interval is complete, the formula below would give -1, which is no valid
    // position.
    if (every <= 0 || level < every) return 0;
    // With X = 3 and two records, levels 3, 6 and 9 give 0, 1 and 0. Levels in between keep the
    // last position: level 8 gives 8 / 3 - 1 = 1.
    return static_cast<int>((level / every - 1) % count);
}

void LevelManager::SetCurrentLevelIndex(int index) {
    if (index < 0) {
        eng::Debug::LogError(eng::Format("Level index {0} is negative; the first level is played", index));
        index = 0;
    }
    // The cap also leaves room for the 1-based level numbers made by adding 1 to the index.
    currentLevelIndex_ = std::min(index, kMaxLevelIndex);
}

void LevelManager::OnLevelEnded(bool won) {
    // Returning here skips LevelResultApplied too, so a result without listeners is not announced
    // for saving.
    if (LevelEnded.Empty()) return;
    LevelEnded.Invoke(won);
    // A loss leaves the index alone, so the same level is played again, yet LevelResultApplied is
    // raised either way. The next level is not loaded here.
    if (won && currentLevelIndex_ < kMaxLevelIndex) ++currentLevelIndex_;
    LevelResultApplied.Invoke();
}

// ---------------------------------------------------------------- heroes and items

void LevelManager::InitHeroes() {
    levelHeroes.clear();
    // Requires currentLevelData. The three fields and the list hold the same heroes in the same
    // order, with any replacement already made.
    hero1 = SwitchStarting(currentLevelData->hero1);
    hero2 = SwitchStarting(currentLevelData->hero2);
    hero3 = SwitchStarting(currentLevelData->hero3);
    levelHeroes = {hero1, hero2, hero3};
}

Characters LevelManager::SwitchStarting(Characters hero) const {
    // From the second level on, Vexmoor is returned as himself. In the first level, a missing
    // HeroUnlocker makes the slot None.
    if (hero != Characters::Vexmoor || currentLevelIndex_ != 0) return hero;
    const HeroUnlocker* unlocker = HeroUnlocker::Instance();
    return unlocker ? unlocker->startingHero : Characters::None;
}

HeroData LevelManager::GetHeroData(Characters hero) const {
    // Returns a copy, which stays usable after the catalogue is reloaded or sorted, unlike the
    // pointer from the lookup below.
    if (const HeroData* record = GetHeroDataFromCharacter(hero)) return *record;
    return HeroData{};
}

const HeroData* LevelManager::GetHeroDataFromCharacter(Characters hero) const {
    // The pointer leads into allHeroes, so it must not be kept across LoadHeroes or Init.
    for (const HeroData& record : allHeroes)
        if (record.hero == hero) return &record;
    return nullptr;
}

const ItemData* LevelManager::GetItemData(ItemID item) const {
    // The result points into allItems and is valid only until that vector is filled again.
    for (const ItemData& record : allItems)
        if (record.item == item) return &record;
    return nullptr;
}

void LevelManager::SetCurrentLevelHero(Characters hero) {
    // Stores a copy, so later edits to the catalogue record do not reach the current hero. The
    // boss's collider is set afterwards, even when no record was found.
    if (const HeroData* record = GetHeroDataFromCharacter(hero)) currentLevelHero = *record;
    // The level's boss takes the contact volume that fits the hero's attack.
    if (const Level* level = LevelInstance.Get())
        if (Enemy* boss = level->CurrentLevelEnemy()) boss->SetCollider();
}

}  // namespace game
