#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/SceneSingleton.h"

namespace game {

/// The player's core progress in the preferences store: gems, level index, unlocked and owned heroes, keys,
/// items, upgrades, the haptics switch, the random prices, the no-ads timer, the app version and the time of the
/// last save. Loaded once at start, each value held to its valid range; saved at pause, at quit, when a hero or an
/// item is unlocked, at each level's end and after each purchase or claim (`SaveProgress`), so a crash loses at
/// most what happened since.
class SaveGameManager : public kit::SceneSingleton<SaveGameManager> {
public:
    static inline const std::string NOADS_TIMER_VIDEOS_WATCHED_KEY = "4b7e2a9c1d0f6e3853a8b1c7d92e4f60";
    static inline const std::string NOADS_TIMER_VALUE_KEY = "9d3f6a1e8c2b47059e1a6c3d8f0b2e74";
    static constexpr const char* RANDOM_ITEM_LAST_PRICE = "c81a5e3f0b9d2746a3e8f1c05d7b9a62";
    static constexpr const char* RANDOM_ITEM_PRICE_MULTIPLIER = "e2f94b17a6c3d8052b7e9a4c1f6d3e08";
    static constexpr const char* RANDOM_HERO_LAST_PRICE = "5a0c8e2d7f1b4936c2d5e8a0f3b7c149";
    static constexpr const char* RANDOM_HERO_PRICE_MULTIPLIER = "7f3b1d9e5a2c8604d1e7b3a9c5f2086d";
    static inline const std::string POWER_UPGRADECOUNT_KEY = "power_upgradeCount";
    static inline const std::string WALLS_UPGRADECOUNT_KEY = "walls_upgradeCount";
    static inline const std::string PASSIVEGEMS_UPGRADECOUNT_KEY = "passivegems_upgradeCount";
    static inline const std::string SAVEDATETIME_KEY = "saveDateTime";
    static constexpr const char* kVersionKey = "applicationVersionString";
    static constexpr const char* kHapticKey = "haptic";
    static constexpr const char* kCrystalsKey = "crystals";
    static constexpr const char* kLevelIndexKey = "currentLevelIndex";
    static constexpr const char* kKeysKey = "keys";
    /// The hero lists, each a count (`HeroCountKey`) and a hero per slot (`HeroSlotKey`) from slot 1 on: slot 0 is
    /// the starting hero. Spelled without the first "n": that is the key the players' stores already hold.
    static inline const std::string kUnlockedHeroesPrefix = "ulockedHeroes_";
    static inline const std::string kOwnedHeroesPrefix = "ownedHeroes_";
    static std::string HeroCountKey(const std::string& list) { return list + "Count"; }
    static inline const std::string kUnlockedHeroesCountKey = HeroCountKey(kUnlockedHeroesPrefix);
    static inline const std::string kOwnedHeroesCountKey = HeroCountKey(kOwnedHeroesPrefix);
    static std::string HeroSlotKey(const std::string& list, int slot) { return list + std::to_string(slot); }

    /// Longest saved list read back; a longer count is a damaged store.
    static constexpr int kMaxSavedListLength = 1000;
    /// Highest gem balance read back; a larger saved one is read as it (with a warning).
    static constexpr int kMaxSavedGems = 1'000'000'000;

    /// Saves the whole game now, if this scene has a saved game and it is loaded: for the moments progress is
    /// made (a level's end, a purchase, a claim). The write goes to the durable writer, so no frame waits.
    static void SaveProgress();

    /// Loads everything, measures the time away and offers the gems earned meanwhile; once at start.
    void LoadGame();
    /// Writes every key and flushes the store. Nothing in the level editor, and nothing before `LoadGame` has run.
    void SaveGame();
    /// Seconds since the stored save time (0 when there is none or it does not read); the current time becomes
    /// the stored save time, unless the stored one did not read.
    static float GetIdleTime();
    /// Offers the gems earned over `idleTime` seconds away through the offline popup.
    static void CheckPassiveGems(float idleTime);
    /// The resume step: measures the time away and runs the no-ads timer on; never offers gems.
    void LoadGameFromPause();
    /// The stored save time in ticks, or nullopt when the text is not a date of the binary form.
    static std::optional<int64_t> ParseSaveTime(std::string_view text);
    /// The stored number of owned items (0 when absent).
    static int GetUnlockedItemsCount();

    /// Set once `LoadGame` has run; resuming is handled only after it.
    bool finishedLoading = false;

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
