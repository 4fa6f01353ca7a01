/*
 * Checks what the saved game writes to the preference store and how a later start reads it back,
 * damaged values included. Most tests take one path: a GameRun builds a world, the test puts keys
 * into its store, Start loads them in the first frame, and the test then reads the game's
 * singletons, the log and, after a pause or a quit, the store again. Stored values therefore have
 * to be in place before Start. Where two runs share a folder, the first world has to be gone
 * before the second is built. The last test needs no game scene and calls the preference plug-ins
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/UpgradesManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadFloatFromPreferences.h"
#include "game/flow/LoadIntFromPreferences.h"
#include "game/flow/SaveFloatToPreferences.h"
#include "game/flow/SaveGameManager.h"
#include "game/flow/SaveIntToPreferences.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/HeroData.h"
#include "game/screens/OfflinePopUp.h"
#include "game/screens/UIManager.h"
#include "game/services/NoAdsTimerManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace game {
// Failures name the items.
void PrintTo(ItemID id, std::ostream* os) { *os << ItemIDName(id); }
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads have to stay in the
// namespace of the types they print. Moved into gametest, they would no longer be picked up for
// these types.
void PrintTo(const UnlockedItem& item, std::ostream* os) {
    *os << ItemIDName(item.id) << (item.isActive ? " (equipped)" : "");
}
}  // namespace game

namespace gametest {
namespace {

using game::Characters;
using game::ItemID;
using game::SaveGameManager;

// The save time is stored as the decimal text of the tick count. The tests use this one helper
// both to put a time into the store and to state the time they expect there.
std::string Ticks(eng::DateTime when) { return std::to_string(when.Ticks()); }

// The hero lists' saved keys, as the saved game names them.
const std::string& kUnlockedHeroesCount = SaveGameManager::kUnlockedHeroesCountKey;
const std::string& kOwnedHeroesCount = SaveGameManager::kOwnedHeroesCountKey;
// Slot 1 gives the key "ulockedHeroes_1", the spelling that the expected log text further down
// also uses. Slots count from 0, but a save writes hero slots from 1 on.
std::string UnlockedHeroKey(int slot) {
    return SaveGameManager::HeroSlotKey(SaveGameManager::kUnlockedHeroesPrefix, slot);
}
std::string OwnedHeroKey(int slot) { return SaveGameManager::HeroSlotKey(SaveGameManager::kOwnedHeroesPrefix, slot); }

/// One run of the game over a save folder (in memory when none is given). Runs follow each other over the same
/// folder, one world at a time, as an app restarted by the player.
struct GameRun {
    // An empty path stands for no save folder, so a run built without arguments starts with an
    // empty store and leaves nothing for another run.
    explicit GameRun(const std::filesystem::path& saveDir = {}) : world(Settings(saveDir)) {}
    // Static because it is called in the constructor's initializer list, where `world` does not
    // exist yet.
    static eng::WorldSettings Settings(const std::filesystem::path& saveDir) {
        eng::WorldSettings settings = eng::testing::TestSettings();
        settings.saveDir = saveDir;
        return settings;
    }
    /// Loads the game scene and runs the frame that starts it (the saved game is loaded there).
    void Start(int buildIndex = support::kGameScene) { world.Start(buildIndex); }
    /// The wall clock as the first frame will read it, moved by `seconds`.
    eng::DateTime AtFirstFrame(double seconds) const {
        // The load runs inside the first frame, when the clock has already moved on by kFrame.
        // Adding that frame makes the time away come out exact: with -72000 the load measures
        // 72000 seconds, not 72000 plus a frame.
        return eng::DateTime(world.Time().clockStartTicks).AddSeconds(static_cast<double>(support::kFrame) + seconds);
    }
    // Dereferences the singleton unchecked. The tests here use it, like Popup, only after Start.
    game::HeroUnlocker& Heroes() { return *game::HeroUnlocker::Instance(); }
    game::OfflinePopUp& Popup() { return *game::UIManager::Instance()->refs.offlinePopUp.Get(); }
    bool PopupShown() { return Popup().gameObject()->activeSelf(); }
    // Belongs to the world and not to the scene, so it can be filled before Start; that is how the
    // tests set up an earlier save.
    eng::PrefsStore& Store() { return world.Prefs(); }

    // Lives as long as the GameRun, so closing the scope of one run ends its world before the next
    // one opens the same folder.
    support::GameWorld world;
};

/// A catalogue in which Brakka ties with the starting hero Tendrix on unlock level 0.
void SmallHeroCatalogue(eng::World& world) {
    // Builds one catalogue record; only the hero and its unlock level are set, the two values the
    // hero slot rows depend on.
    auto hero = [](Characters c, int level) {
        auto record = std::make_shared<game::HeroData>();
        record->hero = c;
        record->atWhatLevelToUnlock = level;
        return record;
    };
    // The order of the records matters as well as the levels, because the first waiting hero is
    // picked in catalogue order. Callers register the list before Start, in each world anew. In
    // the saved slots below, Vexmoor is 1, Granock 2, Quillon 3, Tendrix 4 and Brakka 5.
    world.Assets().Register<game::HeroData>(
        "HeroData", {hero(Characters::Vexmoor, 1), hero(Characters::Granock, 3), hero(Characters::Quillon, 5),
                     hero(Characters::Tendrix, 0), hero(Characters::Brakka, 0)});
}

// ---------------------------------------------------------------- what a first run leaves

TEST(SavedGame, AFirstRunLeavesTheStartingProgressInTheStoreWhenItQuits) {
    // Declared outside the inner scope because the folder has to outlive the run: the file in it
    // is opened again afterwards.
    eng::testing::TempDir dir;
    std::string savedAt;
    {
        GameRun run(dir.path());
        run.Start();
        run.world.StepSeconds(1.0);
        // Taken right before the quit, with no frame between, so it equals the time the quitting
        // save writes. It has to be read while the run's world still exists.
        savedAt = Ticks(eng::Clock::Now());
        run.world.Quit();
    }
    // A separate store opened on the file, after the run has ended, so the checks see what reached
    // the disk and not what the game held in memory.
    eng::PrefsStore store(dir.path() / eng::PrefsStore::kFileName);
    struct Row {
        std::string key;
        int value;
    };
    // What a player who did nothing leaves behind. Both hero counts are 1 because the starting
    // hero is counted, although its slot is not written.
    const Row ints[] = {
        {SaveGameManager::kCrystalsKey, 0},
        {SaveGameManager::kLevelIndexKey, 0},
        {kUnlockedHeroesCount, 1},
        {kOwnedHeroesCount, 1},
        {SaveGameManager::kKeysKey, 0},
        {SaveGameManager::kHapticKey, 1},
        {SaveGameManager::POWER_UPGRADECOUNT_KEY, 0},
        {SaveGameManager::WALLS_UPGRADECOUNT_KEY, 0},
        {SaveGameManager::PASSIVEGEMS_UPGRADECOUNT_KEY, 0},
        {game::ItemShopBase::kOwnedItemsCountKey, 0},
        {SaveGameManager::RANDOM_ITEM_LAST_PRICE, 700},
        {SaveGameManager::RANDOM_ITEM_PRICE_MULTIPLIER, 1},
        {SaveGameManager::RANDOM_HERO_LAST_PRICE, 1500},
        {SaveGameManager::RANDOM_HERO_PRICE_MULTIPLIER, 1},
        {SaveGameManager::NOADS_TIMER_VIDEOS_WATCHED_KEY, 0},
        {SaveGameManager::NOADS_TIMER_VALUE_KEY, 0},
    };
    for (const Row& row : ints) {
        // The key is checked first because GetInt alone cannot tell a missing key from a stored
        // value. The fallback -99 matches no row, so a read that falls back cannot pass for a
        // stored 0.
        ASSERT_TRUE(store.HasKey(row.key)) << row.key;
        EXPECT_EQ(store.GetInt(row.key, -99), row.value) << row.key;
    }
    EXPECT_EQ(store.GetString(SaveGameManager::kVersionKey), eng::testing::kTestVersion);
    EXPECT_EQ(store.GetString(SaveGameManager::SAVEDATETIME_KEY), savedAt);
    // Slot 0 is the starting hero of the next start: it is never written.
    EXPECT_FALSE(store.HasKey(UnlockedHeroKey(0)));
    EXPECT_FALSE(store.HasKey(OwnedHeroKey(0)));
}

// Two values sharing one key would overwrite each other in the store, so the names have to differ
// as well as have the right form.
TEST(SavedGame, TheSixFixedKeyNamesAreDistinct32DigitHexNames) {
    const std::vector<std::string> keys{
        SaveGameManager::NOADS_TIMER_VIDEOS_WATCHED_KEY, SaveGameManager::NOADS_TIMER_VALUE_KEY,
        SaveGameManager::RANDOM_ITEM_LAST_PRICE,         SaveGameManager::RANDOM_ITEM_PRICE_MULTIPLIER,
        SaveGameManager::RANDOM_HERO_LAST_PRICE,         SaveGameManager::RANDOM_HERO_PRICE_MULTIPLIER};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].size(), 32u) << keys[i];
        EXPECT_EQ(keys[i].find_first_not_of("0123456789abcdef"), std::string::npos) << keys[i];
        // Comparing only with earlier keys takes each pair once: 15 comparisons for the six names.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(keys[i], keys[j]);
    }
}

// ---------------------------------------------------------------- gems earned while away

struct GemsCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and has to be unique in its table. The other parameter tables here follow the same rule.
    const char* name;
    // Negative when the clock was set back between the save and the start.
    float idleSeconds;
    float perHour;
    int offered;  // 0: no popup
};

// The offer is the hours away times the rate, with nothing below one hour and at most 15 hours
// counted, rounded to the nearest whole number with halves going to the even one. 3630 seconds are
// 1.00833 hours, times 60 is 60.5, which gives 60; 3690 seconds give 61.5 and so 62. Rounding
// halves up would make the first 61, and cutting off the fraction would make the second 61.
const GemsCase kGems[] = {
    {"FiftyNineMinutes", 3540, 60, 0},      {"OneHour", 3600, 60, 60},
    {"FifteenHours", 54000, 60, 900},       {"TwentyHoursCountAsFifteen", 72000, 60, 900},
    {"HalfRoundsDownToEven", 3630, 60, 60},  // 60.5
    {"HalfRoundsUpToEven", 3690, 60, 62},    // 61.5
    {"HalfOfAnOddRate", 4860, 30, 40},       // 40.5
    {"ClockSetBack", -7200, 60, 0},         {"NoRate", 7200, 0, 0},
};

class OfflineGems : public ::testing::TestWithParam<GemsCase> {};

TEST_P(OfflineGems, OfferTheRateForTheTimeAwayBetweenOneAndFifteenHours) {
    const GemsCase& c = GetParam();
    GameRun run;
    run.Start();
    // Set after Start, which has by then set up the upgrade. The fresh store holds no save time,
    // so the start itself has offered nothing and the popup is still hidden.
    game::UpgradesManager::Instance()->passiveGemsUpgrade()->baseAmountPerHour = c.perHour;
    // Called directly with the idle time, which leaves the clock and the stored save time out of
    // these cases.
    SaveGameManager::CheckPassiveGems(c.idleSeconds);
    EXPECT_EQ(run.PopupShown(), c.offered > 0);
    // An exact comparison is fine for these floats, since the offer is rounded to a whole number
    // that a float holds exactly.
    EXPECT_EQ(run.Popup().amountEarned, static_cast<float>(c.offered));
}

INSTANTIATE_TEST_SUITE_P(Table, OfflineGems, ::testing::ValuesIn(kGems),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SavedGame, TwentyHoursAwayOfferNineHundredGemsAtTheColdStartOnly) {
    GameRun run;
    // 72000 seconds before the load, which counts as 15 hours: 15 x 60 = 900.
    run.Store().SetString(SaveGameManager::SAVEDATETIME_KEY, Ticks(run.AtFirstFrame(-20 * 3600.0)));
    run.Start();
    ASSERT_TRUE(run.PopupShown());
    EXPECT_EQ(run.Popup().amountEarned, 900.0f);

    // A resume after two more hours away measures the time but offers nothing.
    run.Popup().gameObject()->SetActive(false);
    // Popup and amount are both cleared, so an offer made by the resume would show. Two hours at
    // 60 an hour would otherwise be 120 gems.
    run.Popup().amountEarned = 0;
    // The pause saves the current time, the clock then moves with no frame run, and the resume
    // measures the gap.
    run.world.SetPaused(true);
    run.world.AdvanceWallClock(2 * 3600.0);
    run.world.SetPaused(false);
    EXPECT_FALSE(run.PopupShown());
    // The pause stored a time two hours earlier, so a match with the present clock shows that the
    // resume wrote the save time anew.
    EXPECT_EQ(run.Store().GetString(SaveGameManager::SAVEDATETIME_KEY), Ticks(eng::Clock::Now()));
}

TEST(SavedGame, ABoughtRateCountsAtTheColdStart) {
    GameRun run;
    run.Store().SetInt(SaveGameManager::PASSIVEGEMS_UPGRADECOUNT_KEY, 2);  // 60 x 1.5 x 1.5 = 135 an hour
    run.Store().SetString(SaveGameManager::SAVEDATETIME_KEY, Ticks(run.AtFirstFrame(-2 * 3600.0)));
    run.Start();
    EXPECT_EQ(game::UpgradesManager::Instance()->passiveGemsUpgrade()->upgradeCount, 2);
    // Two hours at 135 make 270. The upgrade count has to be loaded before the time away is turned
    // into gems; at the base rate of 60 the offer would be only 120.
    EXPECT_EQ(run.Popup().amountEarned, 270.0f);
}

// ---------------------------------------------------------------- the stored save time

struct SaveTimeCase {
    const char* name;
    // A function instead of a finished string, because a valid time depends on the clock of a
    // world that does not exist yet when the table is built.
    std::string (*stored)(const GameRun&);
    // Whether the loader accepts the text as a time; the test derives its expected values from
    // this flag.
    bool reads;
};

// The date-kind bits above the ticks (here: a local date) are not part of the time.
std::string LocalKind(const GameRun& run) {
    // A tick count leaves the top two bits free for the kind. Setting bit 63 makes the signed
    // value negative, so the stored text begins with a minus sign, and the loader has to strip the
    // kind bits instead of refusing the number.
    const auto ticks = static_cast<uint64_t>(run.AtFirstFrame(-2 * 3600.0).Ticks()) | (uint64_t{1} << 63);
    return std::to_string(static_cast<int64_t>(ticks));
}

// The two large numbers fail for different reasons. The twenty-digit one does not fit 64 bits at
// all, while 3155378976000000000 fits and parses but lies one tick past the last date, so it takes
// a range check to refuse it.
const SaveTimeCase kSaveTimes[] = {
    {"Ticks", [](const GameRun& run) { return Ticks(run.AtFirstFrame(-2 * 3600.0)); }, true},
    {"TicksWithTheDateKind", LocalKind, true},
    {"NotANumber", [](const GameRun&) { return std::string("abc"); }, false},
    {"Empty", [](const GameRun&) { return std::string(); }, false},
    {"TrailingText", [](const GameRun& run) { return Ticks(run.AtFirstFrame(-2 * 3600.0)) + "x"; }, false},
    {"BeyondSixtyFourBits", [](const GameRun&) { return std::string("99999999999999999999"); }, false},
    {"BeyondTheLastDate", [](const GameRun&) { return std::string("3155378976000000000"); }, false},
};

class StoredSaveTime : public ::testing::TestWithParam<SaveTimeCase> {};

TEST_P(StoredSaveTime, AnUnreadableTimeIsLoggedCountsAsNoTimeAwayAndLosesNothing) {
    const SaveTimeCase& c = GetParam();
    GameRun run;
    // Kept as well as stored, because an unreadable text has to be found unchanged in the store
    // after the start.
    const std::string stored = c.stored(run);
    run.Store().SetString(SaveGameManager::SAVEDATETIME_KEY, stored);
    run.Store().SetInt(SaveGameManager::kCrystalsKey, 250);
    // Without a stored unlocked-hero count the level index below would be ignored and read as 0.
    run.Store().SetInt(kUnlockedHeroesCount, 1);
    run.Store().SetInt(SaveGameManager::kLevelIndexKey, 4);
    run.Store().SetInt(SaveGameManager::NOADS_TIMER_VALUE_KEY, 9000);
    run.Start();

    EXPECT_EQ(run.world.CountLogs(eng::LogLevel::Error, "Exception while loading the IdleTime."), c.reads ? 0 : 1);
    // A readable time is two hours old, which at 60 gems an hour gives 120. An unreadable one
    // counts as no time away and gives nothing.
    EXPECT_EQ(run.Popup().amountEarned, c.reads ? 120.0f : 0.0f);
    // The no-ads timer loses the same two hours, 9000 - 7200 = 1800, and keeps all 9000 seconds
    // when the time cannot be read.
    EXPECT_EQ(game::NoAdsTimerManager::Instance()->noAdsTimerValue, c.reads ? 9000 - 7200 : 9000);
    // The start replaces the save time only after it has read one. A bad text stays until the next
    // full save, which the pause below triggers.
    EXPECT_EQ(run.Store().GetString(SaveGameManager::SAVEDATETIME_KEY), c.reads ? Ticks(eng::Clock::Now()) : stored);
    // The rest of the progress loads and the game goes on.
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems(), 250);
    EXPECT_EQ(game::LevelManager::Instance()->CurrentLevelIndex(), 4);
    EXPECT_TRUE(game::SaveGameManager::Instance()->finishedLoading);
    // The next save writes a time that reads.
    run.world.SetPaused(true);
    EXPECT_EQ(run.Store().GetString(SaveGameManager::SAVEDATETIME_KEY), Ticks(eng::Clock::Now()));
}

INSTANTIATE_TEST_SUITE_P(Table, StoredSaveTime, ::testing::ValuesIn(kSaveTimes),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- hero slots

struct HeroSlotCase {
    const char* name;
    // May name a hero the first start has already unlocked. Vexmoor is one, and adding it again
    // makes no second entry: the count stays 3 for Tendrix, Vexmoor and Granock.
    std::vector<Characters> gained;  // unlocked and owned after the starting hero, in this order
    // Keys to look up after the first run's save. A row lists the keys that matter to it, not the
    // whole store.
    std::vector<std::pair<std::string, int>> saved;
    // The number of the hero, as the remote value holds it: 4 is Tendrix and 3 is Quillon.
    int nextStartingHero;
    std::vector<Characters> unlockedNextTime;
    std::vector<Characters> ownedNextTime;
};

// Heroes whose unlock level has come unlock at the start's first check: a level-0 hero (Brakka, and Vexmoor, which
// takes the starting hero's level) joins the lists of the next run; a new player's first waiting hero (Brakka in
// catalogue order) is moved to level 1, so Vexmoor is the one the first run unlocks.
const HeroSlotCase kHeroSlots[] = {
    {.name = "SlotsAfterTheStartingHero",
     .gained = {Characters::Vexmoor, Characters::Granock},
     .saved = {{kUnlockedHeroesCount, 3},
               {UnlockedHeroKey(1), 1},
               {UnlockedHeroKey(2), 2},
               {kOwnedHeroesCount, 3},
               {OwnedHeroKey(1), 1},
               {OwnedHeroKey(2), 2}},
     .nextStartingHero = 4,
     .unlockedNextTime = {Characters::Tendrix, Characters::Brakka, Characters::Vexmoor, Characters::Granock},
     .ownedNextTime = {Characters::Tendrix, Characters::Vexmoor, Characters::Granock}},
    {.name = "ANewStartingHeroTakesSlotZero",
     .gained = {Characters::Vexmoor, Characters::Granock},
     .saved = {{kUnlockedHeroesCount, 3}, {UnlockedHeroKey(1), 1}, {UnlockedHeroKey(2), 2}},
     .nextStartingHero = 3,
     .unlockedNextTime = {Characters::Quillon, Characters::Tendrix, Characters::Brakka, Characters::Vexmoor,
                          Characters::Granock},
     .ownedNextTime = {Characters::Quillon, Characters::Vexmoor, Characters::Granock}},
    {.name = "OrderedByUnlockLevel",
     .gained = {Characters::Quillon, Characters::Vexmoor},
     .saved = {{kUnlockedHeroesCount, 3},
               {UnlockedHeroKey(1), 1},
               {UnlockedHeroKey(2), 3},
               {OwnedHeroKey(1), 3},
               {OwnedHeroKey(2), 1}},
     .nextStartingHero = 4,
     .unlockedNextTime = {Characters::Tendrix, Characters::Brakka, Characters::Vexmoor, Characters::Quillon},
     .ownedNextTime = {Characters::Tendrix, Characters::Quillon, Characters::Vexmoor}},
    // Brakka shares unlock level 0 with the starting hero; it must not take slot 0, which is never written.
    {.name = "ATieWithTheStartingHeroKeepsBoth",
     .gained = {Characters::Brakka},
     .saved = {{kUnlockedHeroesCount, 3}, {UnlockedHeroKey(1), 5}, {UnlockedHeroKey(2), 1}},
     .nextStartingHero = 4,
     .unlockedNextTime = {Characters::Tendrix, Characters::Brakka, Characters::Vexmoor},
     .ownedNextTime = {Characters::Tendrix, Characters::Brakka}},
};

class HeroSlots : public ::testing::TestWithParam<HeroSlotCase> {};

// Slot 0 belongs to whichever hero the next start names, so a changed starting hero changes the
// loaded lists without any change to the save. With Quillon as the new one, Tendrix is missing
// from the owned list, because slot 0 was not saved, but is unlocked again through its level 0.
TEST_P(HeroSlots, TheSaveWritesTheHeroesAfterSlotZeroAndTheLoadPutsTheStartingHeroFirst) {
    const HeroSlotCase& c = GetParam();
    eng::testing::TempDir dir;
    {
        GameRun run(dir.path());
        SmallHeroCatalogue(run.world);
        run.Start();
        for (Characters hero : c.gained) {
            run.Heroes().AddUnlockHero(hero);
            // The owned list keeps the order of gaining while the unlocked one goes by level. For
            // Quillon then Vexmoor the unlocked slots hold 1, 3 and the owned slots 3, 1.
            run.Heroes().ownedCharacters.push_back(hero);
        }
        // Pausing is what saves here; the scope then ends the first world before the second opens
        // the folder.
        run.world.SetPaused(true);
        for (const auto& [key, value] : c.saved) EXPECT_EQ(run.Store().GetInt(key, -1), value) << key;
        EXPECT_FALSE(run.Store().HasKey(UnlockedHeroKey(0)));
    }
    GameRun next(dir.path());
    SmallHeroCatalogue(next.world);
    // Has to be set before Start, since the load reads it to decide which hero goes into slot 0.
    Orbane::Config::PexoDatabase().Ints.AddOrSet("DEFAULT_CHARACTER", c.nextStartingHero);
    next.Start();
    EXPECT_EQ(next.Heroes().unlockedCharacters, c.unlockedNextTime);
    EXPECT_EQ(next.Heroes().ownedCharacters, c.ownedNextTime);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroSlots, ::testing::ValuesIn(kHeroSlots),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SavedGame, SavedHeroesThatNameNoHeroAreLeftOutAndLogged) {
    GameRun run;
    run.Store().SetInt(kUnlockedHeroesCount, 3);
    run.Store().SetInt(UnlockedHeroKey(1), 99);
    run.Store().SetInt(UnlockedHeroKey(2), 2);
    run.Store().SetInt(kOwnedHeroesCount, 2000000000);  // a damaged count must not stall the start
    run.Start();
    // Slot 1 is dropped and slot 2 gives Granock. Vexmoor is in no saved slot; it joins through
    // the unlock check at the start.
    EXPECT_EQ(run.Heroes().unlockedCharacters,
              (std::vector<Characters>{Characters::Tendrix, Characters::Vexmoor, Characters::Granock}));
    EXPECT_EQ(run.world.CountLogs(eng::LogLevel::Error,
                                  "Saved hero \"ulockedHeroes_1\" holds 99, which is no hero; it is left out."),
              1);
    // The count is bounded, and the starting hero its missing slots read as is kept once.
    EXPECT_EQ(run.Heroes().ownedCharacters, std::vector<Characters>{Characters::Tendrix});
    // Owned slot 1 was not stored, so it reads as the starting hero, which slot 0 has already
    // supplied.
    EXPECT_EQ(
        run.world.CountLogs(eng::LogLevel::Warning, "Saved hero \"ownedHeroes_1\" repeats Tendrix; it is left out."),
        1);
}

TEST(SavedGame, HeroListsThatLeaveNoHeroGiveBackTheStartingHeroAndTheMenuPlays) {
    struct Case {
        const char* name;
        int unlockedCount;
        std::vector<int> unlockedSlots;  // slots 0, 1, ...
        int ownedCount;
        // Whether the list came out empty and was refilled, which is also when the error is logged
        // for it.
        bool unlockedGivenBack, ownedGivenBack;
    };
    // In the first row the owned count of 1 stands for the starting hero alone, so only the
    // unlocked list is refilled. In the last row slot 0 is stored, which a save does not do; its 0
    // is taken as it is and names no hero, so the starting hero does not fill the slot and the
    // list ends up empty.
    const Case cases[] = {
        {"no unlocked hero", 0, {}, 1, true, false},
        {"a negative count", -5, {}, -1, true, true},
        {"slots that name no hero", 2, {0, 99}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.Store().SetInt(kUnlockedHeroesCount, c.unlockedCount);
        for (size_t i = 0; i < c.unlockedSlots.size(); ++i) run.Store().SetInt(UnlockedHeroKey(i), c.unlockedSlots[i]);
        run.Store().SetInt(kOwnedHeroesCount, c.ownedCount);
        run.Store().SetInt(SaveGameManager::kLevelIndexKey, 3);
        run.Start();
        // Only the front is compared, because the unlock check at the start can add further heroes
        // behind the starting one.
        EXPECT_EQ(run.Heroes().unlockedCharacters.front(), Characters::Tendrix);
        EXPECT_EQ(run.Heroes().ownedCharacters.front(), Characters::Tendrix);
        // Builds the full message from the list's key and count, so the errors for the two lists
        // are counted apart.
        const auto logged = [&](const std::string& list, int count) {
            return run.world.CountLogs(eng::LogLevel::Error,
                                       eng::Format("Saved heroes \"{0}\" (count {1}) name no known hero; the starting "
                                                   "hero Tendrix is given back.",
                                                   list, count));
        };
        EXPECT_EQ(logged(kUnlockedHeroesCount, c.unlockedCount), c.unlockedGivenBack ? 1 : 0);
        EXPECT_EQ(logged(kOwnedHeroesCount, c.ownedCount), c.ownedGivenBack ? 1 : 0);
        EXPECT_EQ(run.world.CountLogs(eng::LogLevel::Warning,
                                      "NextHeroToUnlocked called when unlocked chars list hasn't been made yet"),
                  0);
        // The menu hands over to play: the level goes on as saved.
        EXPECT_TRUE(run.world.Find("PlayButton")->GetComponent<eng::ui::Button>()->Click());
        EXPECT_EQ(game::GameManager::Instance()->GetState(), game::EGamePhase::Gameplay);
    }
}

// ---------------------------------------------------------------- level index, items, no-ads timer

struct LevelIndexCase {
    const char* name;
    bool heroCountStored;
    int storedIndex;
    int loadedIndex;
};

// Index 7 loads as 7 only if the store also holds the unlocked-hero count; without that key the
// run starts at level 0. A negative index is raised to 0.
const LevelIndexCase kLevelIndexes[] = {
    {"TrustedWithTheHeroList", true, 7, 7},
    {"IgnoredWithoutTheHeroList", false, 7, 0},
    {"NegativeIsTheFirstLevel", true, -3, 0},
};

class LevelIndex : public ::testing::TestWithParam<LevelIndexCase> {};

TEST_P(LevelIndex, IsLoadedOnlyTogetherWithTheUnlockedHeroes) {
    const LevelIndexCase& c = GetParam();
    GameRun run;
    run.Store().SetInt(SaveGameManager::kLevelIndexKey, c.storedIndex);
    if (c.heroCountStored) run.Store().SetInt(kUnlockedHeroesCount, 1);
    run.Start();
    EXPECT_EQ(game::LevelManager::Instance()->CurrentLevelIndex(), c.loadedIndex);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelIndex, ::testing::ValuesIn(kLevelIndexes),
                         [](const auto& param) { return std::string(param.param.name); });

// Values no play reaches (a damaged or edited store) are held to their ranges with a word in the log, and what is
// computed from them afterwards saturates rather than wrapping round to a debt or a negative level.
TEST(SavedGame, ExtremeOrMistypedStoredValuesAreHeldToTheirRangesAndReported) {
    // A constant expression, so the lambdas below can use it without a capture. Only lambdas that
    // capture nothing convert to the plain function pointer in Case.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        void (*store)(eng::PrefsStore&);
        int loadedGems;
        int loadedIndex;
        eng::LogLevel level;
        std::string logged;
    };
    // Values too large are cut to the limit with a warning, values of the wrong kind are reported
    // as errors. The text "12" and the float 4.0 still yield whole numbers and are used; 2.5 is
    // not cut to 2 but gives level 0, as the word does.
    const Case cases[] = {
        {"the largest gem balance", [](eng::PrefsStore& s) { s.SetInt(SaveGameManager::kCrystalsKey, kMax); },
         SaveGameManager::kMaxSavedGems, 0, eng::LogLevel::Warning,
         "Saved gem balance 2147483647 is past the largest balance 1000000000; 1000000000 is kept."},
        {"the largest level index", [](eng::PrefsStore& s) { s.SetInt(SaveGameManager::kLevelIndexKey, kMax); }, 0,
         game::LevelManager::kMaxLevelIndex, eng::LogLevel::Warning,
         "Saved level index 2147483647 is past the last level index 1000000; 1000000 is played."},
        {"a level index stored as text", [](eng::PrefsStore& s) { s.SetString(SaveGameManager::kLevelIndexKey, "12"); },
         0, 12, eng::LogLevel::Error, "Saved level index is stored as another kind (\"12\"); it is read as 12."},
        {"a level index stored as a whole float",
         [](eng::PrefsStore& s) { s.SetFloat(SaveGameManager::kLevelIndexKey, 4.0f); }, 0, 4, eng::LogLevel::Error,
         "Saved level index is stored as another kind (4); it is read as 4."},
        {"a level index stored as a fraction",
         [](eng::PrefsStore& s) { s.SetFloat(SaveGameManager::kLevelIndexKey, 2.5f); }, 0, 0, eng::LogLevel::Error,
         "Saved level index is not an integer (2.5); the first level is played."},
        {"a level index stored as words",
         [](eng::PrefsStore& s) { s.SetString(SaveGameManager::kLevelIndexKey, "ten"); }, 0, 0, eng::LogLevel::Error,
         "Saved level index is not an integer (\"ten\"); the first level is played."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        c.store(run.Store());
        // Needed in each case, as the level index is read only when this count is stored.
        run.Store().SetInt(kUnlockedHeroesCount, 1);
        run.Start();
        EXPECT_EQ(run.world.CountLogs(c.level, c.logged), 1);
        game::PlayerCurrency& wallet = *game::PlayerCurrency::Instance();
        game::LevelManager& levels = *game::LevelManager::Instance();
        EXPECT_EQ(wallet.ModifyGems(), c.loadedGems);
        EXPECT_EQ(levels.CurrentLevelIndex(), c.loadedIndex);

        // From 0 the first addition already reaches the largest int and the second has to hold
        // there; from 1000000000 even the first would overflow. The limit on loading does not bind
        // the wallet itself, which may fill up to kMax.
        wallet.AddDirectCurrrency(kMax, false);
        wallet.IncreaseCurrency(kMax, true);
        EXPECT_EQ(wallet.ModifyGems(), kMax) << "a full wallet stays full";
        for (int win = 0; win < 2; ++win) levels.IncrementLevelIndex();
        // A level index of 12 moves on to 14, while one already at the limit of 1000000 stays
        // there after both wins.
        EXPECT_EQ(levels.CurrentLevelIndex(), std::min(c.loadedIndex + 2, game::LevelManager::kMaxLevelIndex));
        SaveGameManager::Instance()->SaveGame();
        EXPECT_EQ(run.Store().GetInt(SaveGameManager::kCrystalsKey), kMax);
        EXPECT_EQ(run.Store().GetInt(SaveGameManager::kLevelIndexKey), levels.CurrentLevelIndex());
    }
}

TEST(SavedGame, ItemsLoadOnceIntoTheShopInUseAndSaveBackFromIt) {
    for (const bool v3 : {false, true}) {
        SCOPED_TRACE(v3 ? "third shop" : "older shop");
        GameRun run;
        // Set before Start, because the load picks the shop that receives the items by this flag.
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("EQUIPMENTSHOP_V3", v3);
        run.Store().SetInt(game::ItemShopBase::kOwnedItemsCountKey, 3);
        run.Store().SetInt(game::ItemShopBase::UnlockedItemKey(0), static_cast<int>(ItemID::Hand_Axe));
        run.Store().SetInt(game::ItemShopBase::UnlockedItemActiveKey(0), 1);
        // A second Hand_Axe without an active flag. The first entry has to win, so the axe loads
        // once and stays equipped.
        run.Store().SetInt(game::ItemShopBase::UnlockedItemKey(1), static_cast<int>(ItemID::Hand_Axe));
        run.Store().SetInt(game::ItemShopBase::UnlockedItemKey(2), static_cast<int>(ItemID::Head_Fire));
        run.Start();

        game::UIManager& ui = *game::UIManager::Instance();
        const auto& loaded = v3 ? ui.refs.itemShopV3->unlockedItemsIDs : ui.CurrentItemShop()->unlockedItemsIDs;
        // The shop not in use has to stay empty; items loaded there would be lost to the player,
        // since the save takes them from the shop in use.
        const auto& other = v3 ? ui.CurrentItemShop()->unlockedItemsIDs : ui.refs.itemShopV3->unlockedItemsIDs;
        EXPECT_EQ(loaded.Items(),
                  (std::vector<game::UnlockedItem>{{ItemID::Hand_Axe, true}, {ItemID::Head_Fire, false}}));
        EXPECT_TRUE(other.empty());

        run.world.SetPaused(true);
        // The save closes the gap the repeat left: three slots become two, and Head_Fire moves
        // from slot 2 to slot 1.
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::kOwnedItemsCountKey), 2);
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::UnlockedItemKey(0)), static_cast<int>(ItemID::Hand_Axe));
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::UnlockedItemActiveKey(0)), 1);
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::UnlockedItemKey(1)), static_cast<int>(ItemID::Head_Fire));
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::UnlockedItemActiveKey(1)), 0);
        EXPECT_EQ(SaveGameManager::GetUnlockedItemsCount(), 2);
    }
}

TEST(SavedGame, UnlockedItemsKeepTheOrderTheyWereUnlockedInThroughALoadAndASave) {
    const std::vector<ItemID> unlockOrder = {ItemID::Back_Bow, ItemID::Hand_Axe, ItemID::Head_Fire};
    for (const bool v3 : {false, true}) {
        SCOPED_TRACE(v3 ? "third shop" : "older shop");
        GameRun run;
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("EQUIPMENTSHOP_V3", v3);
        run.Store().SetInt(game::ItemShopBase::kOwnedItemsCountKey, static_cast<int>(unlockOrder.size()));
        for (size_t i = 0; i < unlockOrder.size(); ++i)
            run.Store().SetInt(game::ItemShopBase::UnlockedItemKey(i), static_cast<int>(unlockOrder[i]));
        // Only slot 1 gets an active flag. The others load as not equipped, and the save then
        // writes an explicit 0 for them.
        run.Store().SetInt(game::ItemShopBase::UnlockedItemActiveKey(1), 1);
        run.Start();

        game::UIManager& ui = *game::UIManager::Instance();
        // Reads unlockedItems, the list behind the tiles, where the test above reads
        // unlockedItemsIDs. Both have to be filled by the load, but the order shown to the player
        // comes from this one.
        const std::vector<game::UnlockedItem>& tiles =
            v3 ? ui.refs.itemShopV3->unlockedItems : ui.CurrentItemShop()->unlockedItems;
        std::vector<ItemID> shown;
        for (const game::UnlockedItem& tile : tiles) shown.push_back(tile.id);
        EXPECT_EQ(shown, unlockOrder);

        run.world.SetPaused(true);
        std::vector<ItemID> saved;
        // The bound comes from the saved count, so a wrong count fails the comparison too, through
        // a list that is too short or too long.
        for (int i = 0; i < run.Store().GetInt(game::ItemShopBase::kOwnedItemsCountKey); ++i)
            saved.push_back(static_cast<ItemID>(run.Store().GetInt(game::ItemShopBase::UnlockedItemKey(i))));
        EXPECT_EQ(saved, unlockOrder);
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::UnlockedItemActiveKey(1)), 1);
        EXPECT_EQ(run.Store().GetInt(game::ItemShopBase::UnlockedItemActiveKey(0)), 0);
    }
}

struct NoAdsCase {
    const char* name;
    int storedSeconds;
    double secondsAway;
    int secondsLeft;
};

// The time left is the stored time minus the time away, held between 0 and a day: 3600 - 600 =
// 3000, 100 - 600 ends at 0, and 86000 + 1000 = 87000 is cut to 86400.
const NoAdsCase kNoAds[] = {
    {"RunsOnWhileAway", 3600, 600, 3000},
    {"EndsWhileAway", 100, 600, 0},
    {"AClockSetBackGrowsItButNeverBeyondADay", 86000, -1000, 86400},
};

class NoAdsTimer : public ::testing::TestWithParam<NoAdsCase> {};

TEST_P(NoAdsTimer, LosesTheTimeAwayAtTheStartAndAtEveryResume) {
    const NoAdsCase& c = GetParam();
    GameRun run;
    run.Store().SetInt(SaveGameManager::NOADS_TIMER_VIDEOS_WATCHED_KEY, 4);
    run.Store().SetInt(SaveGameManager::NOADS_TIMER_VALUE_KEY, c.storedSeconds);
    // The sign is turned round to place the save before the start. A negative secondsAway
    // therefore puts it in the future, as if the clock had been set back.
    run.Store().SetString(SaveGameManager::SAVEDATETIME_KEY, Ticks(run.AtFirstFrame(-c.secondsAway)));
    run.Start();
    EXPECT_EQ(game::NoAdsTimerManager::Instance()->noAdsTimerVideosWatched, 4);
    EXPECT_EQ(game::NoAdsTimerManager::Instance()->noAdsTimerValue, c.secondsLeft);

    // The pause stores what is left; the resume takes the time away off it again.
    run.world.SetPaused(true);
    run.world.AdvanceWallClock(c.secondsAway);
    run.world.SetPaused(false);
    // The same rule applied once more to what was left: 3000 becomes 2400, 0 stays 0, and 86400 +
    // 1000 is cut to 86400 again. No frame runs after Start, so only the time away changes the
    // value.
    const int afterResume = std::clamp(static_cast<int>(c.secondsLeft - c.secondsAway), 0, 86400);
    EXPECT_EQ(game::NoAdsTimerManager::Instance()->noAdsTimerValue, afterResume);
}

INSTANTIATE_TEST_SUITE_P(Table, NoAdsTimer, ::testing::ValuesIn(kNoAds),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- when saving is not allowed

TEST(SavedGame, APauseBeforeTheLoadLeavesTheStoredProgressAlone) {
    GameRun run;
    run.Store().SetInt(SaveGameManager::kCrystalsKey, 250);
    run.Store().SetInt(kUnlockedHeroesCount, 2);
    run.Store().SetInt(UnlockedHeroKey(1), static_cast<int>(Characters::Vexmoor));
    run.Store().SetInt(SaveGameManager::kLevelIndexKey, 6);
    run.world.LoadSceneNow(1);  // created, not yet started: nothing loaded
    run.world.SetPaused(true);
    // A save at this point would write the values of a game that has loaded nothing, such as 0
    // gems and level 0, over the player's progress.
    EXPECT_EQ(run.Store().GetInt(SaveGameManager::kCrystalsKey), 250);
    EXPECT_EQ(run.Store().GetInt(kUnlockedHeroesCount), 2);
    EXPECT_EQ(run.Store().GetInt(SaveGameManager::kLevelIndexKey), 6);
    // Each completed save writes the time, so its absence shows that the pause saved nothing at
    // all.
    EXPECT_FALSE(run.Store().HasKey(SaveGameManager::SAVEDATETIME_KEY));
    run.world.SetPaused(false);
    // The first frame still loads as usual; the earlier pause and resume must not have used up or
    // blocked the load.
    run.world.StepFrame(support::kFrame);
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems(), 250);
    EXPECT_EQ(game::LevelManager::Instance()->CurrentLevelIndex(), 6);
}

TEST(SavedGame, TheLevelEditorNeverWritesTheStore) {
    GameRun run;
    run.Store().SetInt(SaveGameManager::kCrystalsKey, 250);
    run.Start(run.world.SceneIndexOf("LevelEditor"));
    // Pause and quit are the two events that save in a normal run, so both are tried.
    run.world.SetPaused(true);
    run.world.Quit();
    EXPECT_EQ(run.Store().GetInt(SaveGameManager::kCrystalsKey), 250);
    // Keys a normal save creates. They were not stored beforehand, so finding one would mean that
    // something had been written.
    for (const std::string& key :
         std::vector<std::string>{SaveGameManager::SAVEDATETIME_KEY, SaveGameManager::kHapticKey,
                                  SaveGameManager::kLevelIndexKey, kUnlockedHeroesCount, SaveGameManager::kKeysKey})
        EXPECT_FALSE(run.Store().HasKey(key)) << key;
}

TEST(SavedGame, TwoSavesInARowDifferOnlyInTheSaveTime) {
    GameRun run;
    run.Store().SetInt(SaveGameManager::kCrystalsKey, 40);
    run.Start();
    run.world.SetPaused(true);
    auto first = run.Store().Entries();
    run.world.SetPaused(false);
    // Moves the clock on, so the two save times differ while nothing else in the game should.
    run.world.StepSeconds(2.0);
    run.world.SetPaused(true);
    auto second = run.Store().Entries();
    // Stops the test on a mismatch, because the loop below uses the first list's size to index the
    // second.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Comparing by position also requires both saves to list their keys in the same order.
        EXPECT_EQ(first[i].key, second[i].key);
        if (first[i].key != SaveGameManager::SAVEDATETIME_KEY) {
            EXPECT_EQ(first[i].value, second[i].value) << first[i].key;
        }
    }
}

// ---------------------------------------------------------------- data-bank plug-ins

TEST(PreferencesPlugins, StartFromTheStoredValueAndWriteEveryChangeThrough) {
    // Comes first because the plug-ins work on the preferences of the current world; no scene is
    // loaded.
    eng::testing::World world;
    game::LoadIntFromPreferences loadInt;
    game::LoadFloatFromPreferences loadFloat;
    loadInt.preferencesKey = "bank_int";
    loadFloat.preferencesKey = "bank_float";
    // A key that was never written reads as zero, without an error.
    EXPECT_EQ(loadInt.GetInitialValue(), 0);
    EXPECT_EQ(loadFloat.GetInitialValue(), 0.0f);

    game::SaveIntToPreferences saveInt;
    game::SaveFloatToPreferences saveFloat;
    saveInt.preferencesKey = "bank_int";
    saveFloat.preferencesKey = "bank_float";
    // The plug-in hands the value back unchanged and writes it to the store on the way.
    EXPECT_EQ(saveInt.OnValueChange(17), 17);
    EXPECT_EQ(saveFloat.OnValueChange(2.5f), 2.5f);
    // The same loader objects returned 0 before, so they read the store at each call and keep no
    // earlier result.
    EXPECT_EQ(loadInt.GetInitialValue(), 17);
    EXPECT_EQ(loadFloat.GetInitialValue(), 2.5f);
    // Written, not flushed: the next save of the game flushes them.
    EXPECT_TRUE(world.Prefs().Dirty());
}

}  // namespace
}  // namespace gametest
