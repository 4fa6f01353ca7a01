/*
 * Moves the player's progress between the preferences store and the live managers of the scene.
 * The load settles the starting hero first, then restores each manager that exists, measures the
 * time away and sets finishedLoading; until that flag is set, SaveGame writes nothing and a resume
 * is ignored. Saving writes the values in memory back, stamps the current time and flushes once at
 * the end. The stamp links the two directions: GetIdleTime turns it into seconds away, which feed
 * both the offline gems and the no-ads timer.
 */
#include "game/flow/SaveGameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/Engine.h"
#include "eng/app/Caching.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/EditorConfiguration.h"
#include "game/screens/UIManager.h"
#include "game/services/HapticManager.h"
#include "game/services/NoAdsTimerManager.h"

namespace game {

namespace {

// Absences shorter than this hour earn nothing in CheckPassiveGems.
constexpr float kMinIdleSeconds = 3600;
// Longer absences are paid as 15 hours, which is 54000 seconds.
constexpr float kMaxIdleSeconds = 15 * 3600;
// The date-kind bits above the ticks of the binary date form.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// The live item shop, whose unlocked items are saved.
ItemShopBase* ActiveShop() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->LiveShop() : nullptr;
}

// A saved count, bounded so that a damaged store cannot make the load run for ever.
int SavedCount(const std::string& key, int defaultValue) {
    // Only the upper end is bounded: a count of 0 or less passes through, and the hero loops in
    // LoadGame then simply do not run.
    const int count = eng::Prefs::GetInt(key, defaultValue);
    if (count > SaveGameManager::kMaxSavedListLength) {
        eng::Debug::LogError(eng::Format("Saved count \"{0}\" is {1}; only the first {2} entries are read.", key, count,
                                         SaveGameManager::kMaxSavedListLength));
        return SaveGameManager::kMaxSavedListLength;
    }
    return count;
}

// A saved hero, or nullopt (logged) for a value that names no hero.
std::optional<Characters> SavedHero(const std::string& key, Characters defaultHero) {
    // An absent slot yields defaultHero. LoadGame depends on this for slot 0, which SaveGame never
    // writes.
    const int value = eng::Prefs::GetInt(key, static_cast<int>(defaultHero));
    const auto hero = static_cast<Characters>(value);
    if (hero == Characters::None || CharactersName(hero).empty()) {
        eng::Debug::LogError(
            eng::Format("Saved hero \"{0}\" holds {1}, which is no hero; it is left out.", key, value));
        return std::nullopt;
    }
    return hero;
}

}  // namespace

std::optional<int64_t> SaveGameManager::ParseSaveTime(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but neither a leading plus nor leading blanks, so these
    // are stripped beforehand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The end check rejects trailing characters: "123abc" parses as 123 but stops early, so it
    // gives nullopt instead of a wrong time.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Masking is done unsigned because a kind bit at the top makes the number negative. For
    // example, -9223372036854775708 is the top bit plus 100, and comes out as 100 ticks. Plain
    // ticks as written by StoreNow have no such bits and pass unchanged.
    const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    if (ticks > eng::DateTime::MaxTicks) return std::nullopt;
    return ticks;
}

namespace {

// The saved level index. One stored as another kind (a damaged or hand-edited store) is reported, and read when it
// holds a whole number; otherwise the first level is played.
int SavedLevelIndex() {
    constexpr const char* kLevelIndexKey = SaveGameManager::kLevelIndexKey;
    const int index = eng::Prefs::GetInt(kLevelIndexKey, 0);
    // Tells a real 0 from an entry GetInt cannot read. A stored 0 answers 0 whichever default is
    // given, while an unreadable entry hands back the default, so the second call returns 1 and
    // the code goes on to try the other kinds.
    if (!eng::Prefs::HasKey(kLevelIndexKey) || index != 0 || eng::Prefs::GetInt(kLevelIndexKey, 1) == 0) return index;
    const std::string text = eng::Prefs::GetString(kLevelIndexKey, "");
    // NaN serves as the mark for "not stored as a float", which sends the code to the text branch
    // below.
    const float number = eng::Prefs::GetFloat(kLevelIndexKey, std::numeric_limits<float>::quiet_NaN());
    std::optional<int64_t> whole;
    if (!std::isnan(number)) {
        // A stored 3.0 is taken as 3, while 2.5 or infinity leaves whole empty and leads to the
        // first level. The clamp keeps the cast to an integer in range.
        if (std::isfinite(number) && std::trunc(number) == number)
            whole = static_cast<int64_t>(std::clamp(number, -1e9f, 1e9f));
    } else {
        int64_t parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) whole = parsed;
    }
    const std::string shown = std::isnan(number) ? "\"" + text + "\"" : eng::Format("{0}", number);
    if (!whole) {
        eng::Debug::LogError(
            eng::Format("Saved level index is not an integer ({0}); the first level is played.", shown));
        return 0;
    }
    eng::Debug::LogError(
        eng::Format("Saved level index is stored as another kind ({0}); it is read as {1}.", shown, *whole));
    // Negative numbers are squeezed to -1 rather than 0, so LoadGame still sees a negative index
    // and reports it. A text of "99999999999" becomes the largest int, which LoadGame then lowers
    // to the last level.
    return static_cast<int>(std::clamp<int64_t>(*whole, -1, std::numeric_limits<int>::max()));
}

// Writes the ticks as decimal text, the form ParseSaveTime reads back.
void StoreNow() { eng::Prefs::SetString(SaveGameManager::SAVEDATETIME_KEY, std::to_string(eng::Clock::Now().Ticks())); }

}  // namespace

// Restores the managers in an order that matters: the starting hero before the hero lists, the
// upgrades before the offline gems, and the idle time before the no-ads timer. A manager that is
// absent is skipped, and its keys stay untouched in the store.
void SaveGameManager::LoadGame() {
    HeroUnlocker* heroes = HeroUnlocker::Instance();
    // Must come before startingHero is read, since that hero fills slot 0 and every other absent
    // slot of both lists.
    if (heroes) heroes->ChangeStartingHero();
    const Characters startingHero = heroes ? heroes->startingHero : Characters::None;

    if (eng::Prefs::GetString(kVersionKey) == eng::Application::version()) eng::Caching::ClearCache();

    // Haptics are on when the key is absent; a stored value other than 1 turns them off.
    if (HapticManager* haptics = HapticManager::Instance()) haptics->hapticOn = eng::Prefs::GetInt(kHapticKey, 1) == 1;

    if (LevelManager* levels = LevelManager::Instance()) {
        int index = SavedLevelIndex();
        if (index < 0) {
            eng::Debug::LogError(eng::Format("Saved level index {0} is negative; the first level is played.", index));
            index = 0;
        }
        if (index > LevelManager::kMaxLevelIndex) {
            eng::Debug::LogWarning(eng::Format("Saved level index {0} is past the last level index {1}; {1} is played.",
                                               index, LevelManager::kMaxLevelIndex));
            index = LevelManager::kMaxLevelIndex;
        }
        // The index counts only together with the hero list it was saved with.
        if (!eng::Prefs::HasKey(kUnlockedHeroesCountKey)) index = 0;
        levels->SetCurrentLevelIndex(index);
    }

    if (PlayerCurrency* currency = PlayerCurrency::Instance()) {
        int gems = eng::Prefs::GetInt(kCrystalsKey, 0);
        // Only the upper end is checked here, so a negative balance reaches LoadSavedGems as it is
        // stored.
        if (gems > kMaxSavedGems) {
            eng::Debug::LogWarning(eng::Format("Saved gem balance {0} is past the largest balance {1}; {1} is kept.",
                                               gems, kMaxSavedGems));
            gems = kMaxSavedGems;
        }
        currency->LoadSavedGems(gems);
    }

    if (heroes) {
        // A hero saved twice (or a slot naming the starting hero) is kept once, so the lists never repeat a hero.
        const auto repeated = [](const std::string& key, Characters hero) {
            eng::Debug::LogWarning(
                eng::Format("Saved hero \"{0}\" repeats {1}; it is left out.", key, CharactersName(hero)));
        };
        // The default count of 1 gives a new player one slot, the absent slot 0, and so the
        // starting hero. With a stored count of 3, the list becomes the starting hero followed by
        // slots 1 and 2; if slot 1 names that same hero, it is dropped and two remain.
        const int unlocked = SavedCount(kUnlockedHeroesCountKey, 1);
        for (int i = 0; i < unlocked; ++i) {
            const std::string key = HeroSlotKey(kUnlockedHeroesPrefix, i);
            if (auto hero = SavedHero(key, startingHero); hero && !heroes->AddUnlockHero(*hero)) repeated(key, *hero);
        }
        // The owned list is read by the same rules but checked for repeats here, because it is
        // filled directly rather than through AddUnlockHero.
        const int owned = SavedCount(kOwnedHeroesCountKey, 1);
        for (int i = 0; i < owned; ++i) {
            const std::string key = HeroSlotKey(kOwnedHeroesPrefix, i);
            if (auto hero = SavedHero(key, startingHero)) {
                if (heroes->IsCharacterOwned(*hero))
                    repeated(key, *hero);
                else
                    heroes->ownedCharacters.push_back(*hero);
            }
        }
        // Without a hero the menu has nothing to play with: a list that is empty (a count of 0 or less) or names no
        // known hero gets the starting hero back.
        if (startingHero != Characters::None && !CharactersName(startingHero).empty()) {
            // Logs the count that was read, which tells an empty list (0 or less) from one whose
            // entries were all rejected.
            const auto givenBack = [&](const std::string& list, int count) {
                eng::Debug::LogError(
                    eng::Format("Saved heroes \"{0}\" (count {1}) name no known hero; the starting "
                                "hero {2} is given back.",
                                list, count, CharactersName(startingHero)));
            };
            if (heroes->unlockedCharacters.empty()) {
                givenBack(kUnlockedHeroesCountKey, unlocked);
                heroes->AddUnlockHero(startingHero);
            }
            if (heroes->ownedCharacters.empty()) {
                givenBack(kOwnedHeroesCountKey, owned);
                heroes->ownedCharacters.push_back(startingHero);
            }
        }
    }

    if (PlayerKeys* keys = PlayerKeys::Instance()) keys->LoadSavedKeys(eng::Prefs::GetInt(kKeysKey, 0));

    // The shop receives only the bounded count and loads the items itself.
    if (ItemShopBase* shop = ActiveShop()) shop->LoadSavedItems(SavedCount(ItemShopBase::kOwnedItemsCountKey, 0));

    if (const UpgradesManager* upgrades = UpgradesManager::Instance()) {
        if (PowerUpgrade* power = upgrades->powerUpgrade())
            power->upgradeCount = eng::Prefs::GetInt(POWER_UPGRADECOUNT_KEY, 0);
        if (WallsUpgrade* walls = upgrades->wallsUpgrade())
            walls->upgradeCount = eng::Prefs::GetInt(WALLS_UPGRADECOUNT_KEY, 0);
        if (PassiveGemsUpgrade* passive = upgrades->passiveGemsUpgrade())
            passive->upgradeCount = eng::Prefs::GetInt(PASSIVEGEMS_UPGRADECOUNT_KEY, 0);
    }

    // Measured once and shared by the gems and the timer, because GetIdleTime moves the stored
    // time to now: a second call here would find almost no time away.
    const float idle = GetIdleTime();
    // Runs after the upgrade counts are restored, as the hourly rate is asked of the same
    // PassiveGemsUpgrade object.
    CheckPassiveGems(idle);

    if (NoAdsTimerManager* noAds = NoAdsTimerManager::Instance()) {
        noAds->noAdsTimerVideosWatched = eng::Prefs::GetInt(NOADS_TIMER_VIDEOS_WATCHED_KEY, 0);
        noAds->SetNoAdsTimerValue(eng::Prefs::GetInt(NOADS_TIMER_VALUE_KEY, 0), idle);
    }

    // Opens SaveGame, SaveProgress and the resume branch of OnApplicationPause, which all check
    // this flag.
    finishedLoading = true;

    if (PlayerCurrency* currency = PlayerCurrency::Instance()) {
        // The defaults used here, 700 and 1500 with multipliers of 1, are what a player without
        // stored prices starts from.
        currency->SetRandomItemLastPrice(eng::Prefs::GetInt(RANDOM_ITEM_LAST_PRICE, 700));
        currency->SetRandomItemPriceMultiplier(eng::Prefs::GetInt(RANDOM_ITEM_PRICE_MULTIPLIER, 1));
        currency->SetRandomHeroLastPrice(eng::Prefs::GetInt(RANDOM_HERO_LAST_PRICE, 1500));
        currency->SetRandomHeroPriceMultiplier(eng::Prefs::GetInt(RANDOM_HERO_PRICE_MULTIPLIER, 1));
    }
}

void SaveGameManager::SaveProgress() {
    // Tests the flag itself although SaveGame does too, so a call made before the load returns
    // quietly instead of logging the warning.
    if (SaveGameManager* save = Instance(); save && save->finishedLoading) save->SaveGame();
}

// Gathers the values from the managers into the store, then flushes. The guards come before the
// first write, so a refused save changes no key, not even the save time.
void SaveGameManager::SaveGame() {
    if (const EditorConfiguration* editor = EditorConfiguration::Instance(); editor && editor->IsLevelEditorScene())
        return;
    // Before the load the values in memory are the defaults: writing them would wipe the stored progress.
    if (!finishedLoading) {
        eng::Debug::LogWarning("SaveGame skipped: the saved game has not been loaded yet.");
        return;
    }
    // A missing owner leaves its keys as stored rather than writing defaults over them.
    eng::Prefs::SetString(kVersionKey, eng::Application::version());
    if (const HapticManager* haptics = HapticManager::Instance())
        eng::Prefs::SetInt(kHapticKey, haptics->hapticOn ? 1 : 0);
    const PlayerCurrency* currency = PlayerCurrency::Instance();
    if (currency) eng::Prefs::SetInt(kCrystalsKey, currency->ModifyGems());
    if (const LevelManager* levels = LevelManager::Instance())
        eng::Prefs::SetInt(kLevelIndexKey, levels->CurrentLevelIndex());

    // Slot 0 is the starting hero, chosen afresh at every load, so only the heroes after it are written.
    if (const HeroUnlocker* heroes = HeroUnlocker::Instance()) {
        // The count includes slot 0 although that slot is not written: a list of three heroes
        // stores a count of 3 and slots 1 and 2. Slots left over from a longer list are not
        // erased; the smaller count keeps the load from reading them.
        const auto writeList = [](const std::string& prefix, const std::vector<Characters>& list) {
            eng::Prefs::SetInt(HeroCountKey(prefix), static_cast<int>(list.size()));
            for (size_t i = 1; i < list.size(); ++i)
                eng::Prefs::SetInt(HeroSlotKey(prefix, static_cast<int>(i)), static_cast<int>(list[i]));
        };
        writeList(kUnlockedHeroesPrefix, heroes->unlockedCharacters);
        writeList(kOwnedHeroesPrefix, heroes->ownedCharacters);
    }

    if (const PlayerKeys* keys = PlayerKeys::Instance()) eng::Prefs::SetInt(kKeysKey, keys->CollectedKeys());
    if (const UpgradesManager* upgrades = UpgradesManager::Instance()) {
        if (const PowerUpgrade* power = upgrades->powerUpgrade())
            eng::Prefs::SetInt(POWER_UPGRADECOUNT_KEY, power->upgradeCount);
        if (const WallsUpgrade* walls = upgrades->wallsUpgrade())
            eng::Prefs::SetInt(WALLS_UPGRADECOUNT_KEY, walls->upgradeCount);
        if (const PassiveGemsUpgrade* passive = upgrades->passiveGemsUpgrade())
            eng::Prefs::SetInt(PASSIVEGEMS_UPGRADECOUNT_KEY, passive->upgradeCount);
    }

    if (const NoAdsTimerManager* noAds = NoAdsTimerManager::Instance()) {
        eng::Prefs::SetInt(NOADS_TIMER_VIDEOS_WATCHED_KEY, noAds->noAdsTimerVideosWatched);
        eng::Prefs::SetInt(NOADS_TIMER_VALUE_KEY, noAds->noAdsTimerValue);
    }

    // Time away is counted from this stamp, so it is renewed with each save.
    StoreNow();

    if (const ItemShopBase* shop = ActiveShop()) shop->SaveItems();

    if (currency) {
        eng::Prefs::SetInt(RANDOM_ITEM_LAST_PRICE, currency->RandomItemLastPrice());
        eng::Prefs::SetInt(RANDOM_ITEM_PRICE_MULTIPLIER, currency->RandomItemPriceMultiplier());
        eng::Prefs::SetInt(RANDOM_HERO_LAST_PRICE, currency->RandomHeroLastPrice());
        eng::Prefs::SetInt(RANDOM_HERO_PRICE_MULTIPLIER, currency->RandomHeroPriceMultiplier());
    }

    // Comes last so that this one flush covers all the keys set above, including those set by the
    // shop.
    eng::Prefs::Save();
}

// Reading the idle time also restarts it, so a caller must keep the result rather than ask again.
// With no stored time, the first call only sets the starting point and returns 0.
float SaveGameManager::GetIdleTime() {
    if (!eng::Prefs::HasKey(SAVEDATETIME_KEY)) {
        StoreNow();
        return 0;
    }
    const std::optional<int64_t> ticks = ParseSaveTime(eng::Prefs::GetString(SAVEDATETIME_KEY));
    if (!ticks) {
        // The unreadable text is left in place, so later calls also return 0 until SaveGame stamps
        // a new time.
        eng::Debug::LogError("Exception while loading the IdleTime.");
        return 0;
    }
    const auto idle = static_cast<float>(eng::Clock::Now().SecondsSince(eng::DateTime(*ticks)));
    // Stored only after the difference is taken; the other way round the old time would be lost.
    StoreNow();
    return idle;
}

// Limits the absence to the paid range and converts it to gems. At 120 gems per hour, 7200 seconds
// give 120 minutes times 2, so 240 gems; 20 hours count as 15 and give 1800; 3599 seconds give
// none. The amount is only handed to the popup, and no balance is changed here.
void SaveGameManager::CheckPassiveGems(float idleTime) {
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    const PassiveGemsUpgrade* passive = upgrades ? upgrades->passiveGemsUpgrade() : nullptr;
    // Without the upgrade the rate is 0, which makes the amount 0 and ends in the early return
    // below.
    const float perHour = passive ? passive->AmountPerHour() : 0.0f;
    float idle = idleTime;
    // Also catches a negative time, which would otherwise give a negative amount.
    if (idle < kMinIdleSeconds) idle = 0;
    if (idle > kMaxIdleSeconds) idle = kMaxIdleSeconds;
    const int gems = eng::Mathf::RoundToInt(idle / 60.0f * (perHour / 60.0f));
    if (gems <= 0) return;
    if (UIManager* ui = UIManager::Instance()) ui->DisplayOfflinePopUp(static_cast<float>(gems));
}

// Takes the timer value from the store, where the save made on pausing put it, and passes it on
// with the seconds spent away.
void SaveGameManager::LoadGameFromPause() {
    const float idle = GetIdleTime();
    if (NoAdsTimerManager* noAds = NoAdsTimerManager::Instance())
        noAds->SetNoAdsTimerValue(eng::Prefs::GetInt(NOADS_TIMER_VALUE_KEY, 0), idle);
}

// Reads the count as stored, without the upper bound that LoadGame applies through SavedCount.
int SaveGameManager::GetUnlockedItemsCount() { return eng::Prefs::GetInt(ItemShopBase::kOwnedItemsCountKey, 0); }

// A resume before the load is ignored because GetIdleTime would overwrite the stored time, and
// LoadGame would then measure almost no absence and offer no gems.
void SaveGameManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveGame();
    else if (finishedLoading)
        LoadGameFromPause();
}

void SaveGameManager::OnApplicationQuit() { SaveGame(); }

}  // namespace game
