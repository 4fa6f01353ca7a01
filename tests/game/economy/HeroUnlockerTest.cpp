/*
 * Checks how heroes become available: by reaching a level, by purchase, and from a save. Two lists
 * are kept apart throughout, heroes unlocked and heroes owned, and unlocking by level changes only
 * the first. A check compares the current level index with the heroes still waiting, moves those
 * that are due to the unlocked list, and one second later announces who is next. Prices, random
 * draws and saving are tested against the same two lists. Remote values and saved data are set
 * before Start, so that start-up already sees them.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/economy/HeroUnlocker.h"
#include "game/flow/SaveGameManager.h"
#include "game/kit/Characters.h"
#include "game/services/AnalyticsManager.h"
#include "support/GameSceneTest.h"

namespace game {
// Failures name the heroes.
inline void PrintTo(Characters hero, std::ostream* os) { *os << CharactersName(hero); }
}  // namespace game

namespace gametest {
namespace {

using game::Characters;
using game::HeroUnlocker;

// The shipped hero catalogue on a new player's game; the starting hero is Tendrix.
struct HeroUnlocking : support::GameSceneTest {
    HeroUnlocker& Heroes() { return *HeroUnlocker::Instance(); }
    // A check as a phase entry makes it, at `levelIndex`.
    void CheckAt(int levelIndex) {
        Levels().SetCurrentLevelIndex(levelIndex);
        Heroes().CheckAndUnlockHero();
    }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> events;
        // Analytics records without an event name are skipped, so only named events are counted.
        for (const auto& record : world.Trace().OfKind("analytics"))
            if (record.contains("event_name")) events.push_back(record["event_name"].get<std::string>());
        return events;
    }
};

// ---------------------------------------------------------------- the unlock schedule

struct ScheduleCase {
    int unlockingTime;  // "UNLOCKING_TIME_FOR_CHARACTER"
    int firstUnlockLevel;
};

struct UnlockSchedule : HeroUnlocking, ::testing::WithParamInterface<ScheduleCase> {};

// Each row checks both sides of the limit: one level index below leaves the hero locked, and the
// level index itself unlocks it.
TEST_P(UnlockSchedule, ANewPlayersFirstWaitingHeroUnlocksAtItsMovedLevelAndNotBefore) {
    const ScheduleCase& c = GetParam();
    Remote().Ints.AddOrSet("UNLOCKING_TIME_FOR_CHARACTER", c.unlockingTime);
    Start();
    ASSERT_EQ(Heroes().unlockedCharacters, std::vector<Characters>{Characters::Tendrix});
    ASSERT_EQ(Heroes().ownedCharacters, std::vector<Characters>{Characters::Tendrix});
    // Vexmoor leads the catalogue after the starting hero, whose own place it takes.
    EXPECT_EQ(Heroes().GetHeroLevel(Characters::Vexmoor), c.firstUnlockLevel);
    // A level of -1 means that the hero is not waiting for a level, as is the case for one already
    // unlocked.
    EXPECT_EQ(Heroes().GetHeroLevel(Characters::Tendrix), -1);

    CheckAt(c.firstUnlockLevel - 1);
    EXPECT_FALSE(Heroes().IsCharacterUnlocked(Characters::Vexmoor));

    CheckAt(c.firstUnlockLevel);
    EXPECT_EQ(Heroes().unlockedCharacters, (std::vector<Characters>{Characters::Tendrix, Characters::Vexmoor}));
    EXPECT_FALSE(Heroes().IsCharacterOwned(Characters::Vexmoor)) << "unlocking never makes a hero owned";
    EXPECT_EQ(Heroes().GetHeroLevel(Characters::Vexmoor), -1);
}

INSTANTIATE_TEST_SUITE_P(Table, UnlockSchedule, ::testing::Values(ScheduleCase{1, 1}, ScheduleCase{2, 2}));

TEST_F(HeroUnlocking, TheFirstHeroUnlocksEnteringTheMenuAtLevelIndexTwoWithTheLongerWait) {
    Remote().Ints.AddOrSet("UNLOCKING_TIME_FOR_CHARACTER", 2);
    // A player with the starting hero alone, at level index 2.
    world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 2);
    Start();
    // No check is made by hand here: start-up ends in the menu, and entering that phase has to
    // unlock the hero by itself.
    ASSERT_EQ(Flow().GetState(), game::EGamePhase::Menu);
    EXPECT_EQ(Heroes().unlockedCharacters, (std::vector<Characters>{Characters::Tendrix, Characters::Vexmoor}));
}

TEST_F(HeroUnlocking, HeroesWhoseLevelsPassedWithoutACheckUnlockAtTheNextOne) {
    Start();
    // A single check catches up on each hero whose level is at or below 12, not just the next one.
    CheckAt(12);  // levels 1, 3, 5, 7 and 10 went by unchecked
    EXPECT_EQ(Heroes().unlockedCharacters,
              (std::vector<Characters>{Characters::Tendrix, Characters::Vexmoor, Characters::Granock,
                                       Characters::Quillon, Characters::Brakka, Characters::Ombrax}));
    // This is the level of the last hero unlocked, 10, and not the level index 12 at which the
    // check ran.
    EXPECT_EQ(Heroes().atWhatLevelUnlockedHero, 10);
    ASSERT_FALSE(Heroes().heroData.empty());
    // The list holds only heroes still waiting, with the next one due at the front.
    EXPECT_EQ(Heroes().heroData.front().heroToUnlock, Characters::Cogrim);

    // Far enough to reach the last hero, which leaves 14 unlocked, the starting one included, and
    // nobody waiting.
    CheckAt(60);
    EXPECT_EQ(Heroes().unlockedCharacters.size(), 14u);
    EXPECT_TRUE(Heroes().heroData.empty());
}

// ---------------------------------------------------------------- prices

struct PriceCase {
    double multiplier;  // "HERO_PRICES_MULTIPLIER"
    Characters hero;
    int price;
};

struct HeroPrices : HeroUnlocking, ::testing::WithParamInterface<PriceCase> {};

// With a record price of 1000, a multiplier of 0.9999 gives 999.9 and a price of 999, where
// rounding would give 1000. A hero whose record price is 0 costs 0 with the multiplier applied.
TEST_P(HeroPrices, TheRecordPriceTimesTheMultiplierIsTruncated) {
    const PriceCase& c = GetParam();
    Remote().Doubles.AddOrSet("HERO_PRICES_MULTIPLIER", c.multiplier);
    Start();
    EXPECT_EQ(Heroes().GetPrice(c.hero), c.price);
    // The list entries must carry the same scaled price as GetPrice, so that a reader of either
    // one sees the same amount.
    for (const HeroUnlocker::HeroUnlockData& entry : Heroes().allHeroData)
        if (entry.heroToUnlock == c.hero) {
            EXPECT_EQ(entry.price, c.price);
        }
}

INSTANTIATE_TEST_SUITE_P(Table, HeroPrices,
                         ::testing::Values(PriceCase{1.5, Characters::Granock, 1500},
                                           PriceCase{1.25, Characters::Granock, 1250},
                                           PriceCase{1.2345, Characters::Ombrax, 2715},  // 2715.9
                                           PriceCase{0.9999, Characters::Granock, 999},  // 999.9
                                           PriceCase{1.5, Characters::Quillon, 0}));

// ---------------------------------------------------------------- random draws

TEST_F(HeroUnlocking, TheDrawOfAHeroNotOwnedGivesNoneWhenAllAreOwnedAndTheOnlyOtherOneAlways) {
    Start();
    // The loop also passes the starting hero, which is in both lists already; adding it again
    // changes nothing.
    for (const auto& named : game::NamesOf(Characters::None))
        if (named.value != Characters::None && named.value != Characters::Hexana) {
            Heroes().AddUnlockHero(named.value);
            Heroes().OwnTheCharacter(named.value);
        }
    Heroes().AddUnlockHero(Characters::Hexana);  // unlocked, not owned: still a candidate
    // Repeated, because one draw could hit the right hero by luck even if others were still among
    // the candidates.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(Heroes().ChooseRandomLockedHero(), Characters::Hexana);
        world.StepFrame(support::kFrame);  // a new clock, a new seed
    }
    Heroes().OwnTheCharacter(Characters::Hexana);
    // With no candidate left the draw answers None, so a caller has to check for it.
    EXPECT_EQ(Heroes().ChooseRandomLockedHero(), Characters::None);
}

TEST_F(HeroUnlocking, TheDrawReachesEveryHeroNotOwned) {
    Start();
    std::vector<Characters> drawn;
    // Thirteen of the 14 heroes are not owned. If the draws are even, the chance that 400 of them
    // pass one over is about 13 * (12/13)^400, far below one in a billion.
    for (int draw = 0; draw < 400 && drawn.size() < 13; ++draw) {
        const Characters hero = Heroes().ChooseRandomLockedHero();
        EXPECT_NE(hero, Characters::Tendrix);
        if (std::find(drawn.begin(), drawn.end(), hero) == drawn.end()) drawn.push_back(hero);
        // The seed comes from the clock, so without a frame between draws the same hero would come
        // up again and again.
        world.StepFrame(support::kFrame);
    }
    EXPECT_EQ(drawn.size(), 13u);
}

// ---------------------------------------------------------------- lists and saves

TEST_F(HeroUnlocking, AHeroIsUnlockedAndOwnedOnceWithOneAnalyticsEvent) {
    Start();
    Levels().SetCurrentLevelIndex(4);
    // Drops what start-up recorded, so that the counts below cover only the calls that follow.
    world.Trace().ClearCaptured();
    EXPECT_TRUE(Heroes().AddUnlockHero(Characters::Granock));
    EXPECT_FALSE(Heroes().AddUnlockHero(Characters::Granock));
    Heroes().OwnTheCharacter(Characters::Granock);
    Heroes().OwnTheCharacter(Characters::Granock);
    // At level index 4 this check brings in Vexmoor, whose level is 1. Granock, at level 3, is
    // unlocked already and is not added or reported again.
    Heroes().CheckAndUnlockHero();
    // Vexmoor comes before Granock although Granock was added by hand before the check, so the
    // list does not simply follow the order of the calls.
    EXPECT_EQ(Heroes().unlockedCharacters,
              (std::vector<Characters>{Characters::Tendrix, Characters::Vexmoor, Characters::Granock}));
    EXPECT_EQ(Heroes().ownedCharacters, (std::vector<Characters>{Characters::Tendrix, Characters::Granock}));
    // One event for Granock, in spite of the second add and the two calls to own it; the check's
    // own unlock of Vexmoor adds none.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"Characters:Unlocked:Granock"});
    const auto analytics = world.Trace().OfKind("analytics");
    ASSERT_EQ(analytics.size(), 1u);
    // The level is reported counting from one: level index 4 becomes "level_5".
    EXPECT_EQ(analytics[0]["dimensions"]["key1"], "level_5");
}

TEST_F(HeroUnlocking, ASavedHeroHeldTwiceIsLoadedOnceAndLogged) {
    auto& store = world.Prefs();
    // A count of 4 covers the starting hero in slot 0 and slots 1 to 3, which are filled here with
    // Granock (2) twice and the starting hero (4).
    store.SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 4);
    store.SetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kUnlockedHeroesPrefix, 1), 2);
    store.SetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kUnlockedHeroesPrefix, 2), 2);
    // The starting hero again.
    store.SetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kUnlockedHeroesPrefix, 3), 4);
    store.SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 3);
    store.SetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kOwnedHeroesPrefix, 1), 2);
    store.SetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kOwnedHeroesPrefix, 2), 2);
    Start();
    // Vexmoor takes the starting hero's level 0, so a returning player has it unlocked at the first check.
    EXPECT_EQ(Heroes().unlockedCharacters,
              (std::vector<Characters>{Characters::Tendrix, Characters::Vexmoor, Characters::Granock}));
    // Vexmoor is unlocked but absent here, because the level check does not make a hero owned.
    EXPECT_EQ(Heroes().ownedCharacters, (std::vector<Characters>{Characters::Tendrix, Characters::Granock}));
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Warning, "Saved hero \"ulockedHeroes_2\" repeats Granock; it is left out."), 1);
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Warning, "Saved hero \"ulockedHeroes_3\" repeats Tendrix; it is left out."), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Saved hero \"ownedHeroes_2\" repeats Granock; it is left out."),
              1);
}

TEST_F(HeroUnlocking, APurchaseIsSavedWithTheHeroUnlockedAndOwnedTogether) {
    Start();
    auto& store = world.Prefs();
    Heroes().UnlockHero(Characters::Granock);
    // Reading with a default of -1 tells a key that was never written from one that holds 0.
    EXPECT_EQ(store.GetInt(game::SaveGameManager::kUnlockedHeroesCountKey, -1), -1)
        << "nothing saved before the buyer has owned it";
    Heroes().OwnTheCharacter(Characters::Granock);
    // The save is written by the next frame, after both lists have the hero. Both counts go to 2,
    // with Granock in slot 1 of each.
    world.StepFrame(support::kFrame);
    EXPECT_EQ(store.GetInt(game::SaveGameManager::kUnlockedHeroesCountKey, -1), 2);
    EXPECT_EQ(store.GetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kUnlockedHeroesPrefix, 1), -1),
              static_cast<int>(Characters::Granock));
    EXPECT_EQ(store.GetInt(game::SaveGameManager::kOwnedHeroesCountKey, -1), 2);
    EXPECT_EQ(store.GetInt(game::SaveGameManager::HeroSlotKey(game::SaveGameManager::kOwnedHeroesPrefix, 1), -1),
              static_cast<int>(Characters::Granock));
    EXPECT_EQ(Heroes().GetHeroLevel(Characters::Granock), -1);
}

// ---------------------------------------------------------------- the next hero's announcement

TEST_F(HeroUnlocking, TheNextHeroIsAnnouncedOneSecondAfterTheCheck) {
    Start();
    // Lets the announcement from start-up go out before the listener is added, so that it is not
    // heard as the answer to the check below.
    world.Run(2.0f);  // the start-up's announcements
    std::vector<std::tuple<Characters, int, int>> heard;
    Heroes().OnLevelChange.Add([&](Characters hero, int level, int prev) { heard.emplace_back(hero, level, prev); });

    CheckAt(1);  // Vexmoor unlocks; Granock (level 3) is next, from Vexmoor's level 1
    // 0.9 seconds are still silent and 1.1 are past the delay, so the announcement falls between
    // the two.
    world.Run(0.9f);
    EXPECT_TRUE(heard.empty());
    world.Run(0.2f);
    EXPECT_EQ(heard, (std::vector<std::tuple<Characters, int, int>>{{Characters::Granock, 3, 1}}));
    EXPECT_EQ(Heroes().nextHero, Characters::Granock);

    heard.clear();
    CheckAt(60);  // every hero unlocked: nobody is next
    world.Run(1.1f);
    // With nobody left, the hero is None and the level 0, while the last value is still 1, as in
    // the announcement before.
    EXPECT_EQ(heard, (std::vector<std::tuple<Characters, int, int>>{{Characters::None, 0, 1}}));
    EXPECT_EQ(Heroes().nextHero, Characters::None);
}

TEST_F(HeroUnlocking, ANewPlayerHearsOfTheFirstHeroFromLevelZero) {
    Start();
    world.Run(1.1f);
    EXPECT_EQ(Heroes().nextHero, Characters::Vexmoor);
    std::vector<std::tuple<Characters, int, int>> heard;
    Heroes().OnLevelChange.Add([&](Characters hero, int level, int prev) { heard.emplace_back(hero, level, prev); });
    // This check unlocks nobody, yet it announces the next hero again, counted from level 0
    // because no hero has been unlocked by level so far.
    CheckAt(0);
    world.Run(1.1f);
    EXPECT_EQ(heard, (std::vector<std::tuple<Characters, int, int>>{{Characters::Vexmoor, 1, 0}}));
}

TEST_F(HeroUnlocking, AnAnnouncementWithoutUnlockedHeroesIsAWarning) {
    Start();
    // Start-up's own announcement has to pass while the list is still filled; if it were pending,
    // it could add a second warning.
    world.Run(1.1f);
    // Emptied by hand to reach a state that start-up does not leave, since the starting hero is
    // always in the list by then.
    Heroes().unlockedCharacters.clear();
    Heroes().NextHeroToUnlock();
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "NextHeroToUnlocked called when unlocked chars list hasn't been made yet"),
              1);
}

}  // namespace
}  // namespace gametest
