/*
 * Plays the city's buildings from saved state to payout: paying for levels, offline earnings, the
 * piggy bank, and the bonuses that buildings add to end-of-level wins. Each test makes its own
 * CityStage and writes Prefs first, because the buildings load from them once the stage is opened
 * and the city entered. Standing in a building starts its effect and running the world lets time
 * pass. The results are then read both from the live components and from the saved keys. Switches
 * that live on managers are set after Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "eng/core/Time.h"
#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/city/BuildingEffects.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/Player.h"
#include "game/meta/CityBuilderManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/CityStage.h"
#include "support/FakeAdBridge.h"

namespace citytest {
namespace {

using game::Building;

// On text that is no number, or one too big for 64 bits, from_chars leaves the value alone and -1
// comes back. That is far from any current clock value, so the checks against now fail instead of
// passing by chance.
int64_t SavedTicks(const char* key) {
    const std::string text = eng::Prefs::GetString(key);
    int64_t ticks = -1;
    std::from_chars(text.data(), text.data() + text.size(), ticks);
    return ticks;
}

// ---------------------------------------------------------------- paying a building

TEST(Buildings, TheTutorialsFirstBuildingTakesFivePaymentsToLevelOneAndEndsTheVisit) {
    CityStage s;
    s.Open();
    // The number given to Enter is added to the stock: the 9 below are 3 brought in on top of 6 a
    // fresh game holds.
    s.Enter(3);
    ASSERT_EQ(s.city->TotalNumberOfPnjs(), 9);
    Building* house = s.BuildingNamed("House");
    s.StandIn("House");
    // Long enough for the five payments of the first price: 9 - 5 leaves the 4 checked below, and
    // the amount to pay becomes the second price, 10.
    s.world.Run(0.4f);

    EXPECT_EQ(house->CurrentBuildingLevel(), 1);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::LevelKeyFor("House")), 1);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::AmountKeyFor("House")), 10);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::kTutoCompletedKey, 0), 1);
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 4);
    EXPECT_EQ(eng::Prefs::GetInt(game::CityBuilderManager::kTotalKey), 4);
    EXPECT_EQ(s.Events("City:Buildings:"), (std::vector<DesignEvent>{{"City:Buildings:House", 0}}));
    EXPECT_FALSE(s.city->CanUpgradeBuildings());
    EXPECT_TRUE(s.city->leaveCityButtonTuto->activeSelf());
    EXPECT_EQ(house->upgradeText->text(), "Upgrade");
    EXPECT_EQ(house->buildingLevelTMP->text(), "LEVEL 1");

    // Payments have stopped with the tutorial's end.
    s.world.Run(3.0f);
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 4);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::AmountKeyFor("House")), 10);
}

TEST(Buildings, LevelsUpByEachFullPricePausingBetweenAndStopsAtTheTopLevel) {
    CityStage s;
    // With the tutorial marked as done, buildings other than the first take payments too.
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    // Both prices come to 30, so 10 are left over and the payments must end at the top level, not
    // for want of stock.
    eng::Prefs::SetInt(game::CityBuilderManager::kTotalKey, 40);
    s.Open();
    s.Enter(0);
    Building* temple = s.BuildingNamed("Temple");  // prices 10, 20
    s.StandIn("Temple");
    // Ten payments 0.05 s apart.
    s.world.Run(0.52f);
    EXPECT_EQ(temple->CurrentBuildingLevel(), 1);
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 30);
    // Nothing more until 1.55 s after the level-up.
    s.world.Run(1.4f);
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 30);
    // Covers the rest of the pause and the second price: twenty payments at 0.05 s are one second.
    s.world.Run(3.0f);
    EXPECT_EQ(temple->CurrentBuildingLevel(), 2);
    EXPECT_TRUE(temple->IsMaxLevel());
    EXPECT_EQ(temple->buildingLevelTMP->text(), "LEVEL MAX");
    EXPECT_FALSE(temple->amountLeftToPayTMP->gameObject()->activeInHierarchy());
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 10);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::LevelKeyFor("Temple")), 2);
    // Level 1 is sent under the plain name with 0, the next level under "Upgraded" with its
    // number.
    EXPECT_EQ(s.Events("City:Buildings:"),
              (std::vector<DesignEvent>{{"City:Buildings:Temple", 0}, {"City:Buildings:TempleUpgraded", 2}}));
    // Still standing there with 10 in stock: a building at its top level takes nothing.
    s.world.Run(1.0f);
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 10);
}

TEST(Buildings, AnEmptyStockLeavesTheRestToPaySaved) {
    CityStage s;
    // A saved 0 is not the same as no save, which would start with stock. Entering adds 3, they
    // are all paid, and 5 - 3 leaves the 2 expected below.
    eng::Prefs::SetInt(game::CityBuilderManager::kTotalKey, 0);
    s.Open();
    s.Enter(3);
    s.StandIn("House");
    s.world.Run(1.0f);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::AmountKeyFor("House")), 2);
    EXPECT_EQ(eng::Prefs::GetInt(game::CityBuilderManager::kTotalKey), 0);
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::LevelKeyFor("House"), 0), 0);
}

TEST(Buildings, BeforeTheTutorialOnlyTheFirstBuildingTakesPayments) {
    CityStage s;
    s.Open();
    s.Enter(3);
    Building* arena = s.BuildingNamed("Arena");
    EXPECT_TRUE(arena->lockedIcon->activeSelf());
    EXPECT_FALSE(arena->upgradeText->gameObject()->activeSelf());
    s.StandIn("Arena");
    s.world.Run(1.0f);
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 9);
    // Arena's first price, untouched: it is already saved though nothing has been paid.
    EXPECT_EQ(eng::Prefs::GetInt(game::Building::AmountKeyFor("Arena")), 10);
    EXPECT_EQ(arena->CurrentBuildingLevel(), 0);
    EXPECT_TRUE(s.Events("City:Buildings:").empty());
}

struct SavedBuilding {
    const char* what;
    int level;
    int amount;
    // What both the component and the saved keys must hold after loading.
    int keptLevel;
    int keptAmount;
    bool logged;
};

// At level 1 an amount of 0 becomes the next price, 10; at level 0 an amount of -4 becomes 5. At
// level 3 there is no next price, so 0 is right and nothing is logged. Level 7 is cut to 3 with 0
// to pay. Level 2 with 6 of its 15 left is a normal save and stays as it is.
TEST(Buildings, ASavedStateThatWouldLevelUpAtLoadIsTakenAsTheNextPriceAndLogged) {
    // House prices 5, 10, 15.
    for (const SavedBuilding c : {SavedBuilding{"amount 0 at level 1", 1, 0, 1, 10, true},
                                  SavedBuilding{"negative amount at level 0", 0, -4, 0, 5, true},
                                  SavedBuilding{"amount 0 at the top level", 3, 0, 3, 0, false},
                                  SavedBuilding{"level past the prices", 7, 0, 3, 0, true},
                                  SavedBuilding{"a plain partial payment", 2, 6, 2, 6, false}}) {
        SCOPED_TRACE(c.what);
        CityStage s;
        eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
        eng::Prefs::SetInt(game::Building::LevelKeyFor("House"), c.level);
        eng::Prefs::SetInt(game::Building::AmountKeyFor("House"), c.amount);
        s.Open();
        s.Enter(0);
        Building* house = s.BuildingNamed("House");
        EXPECT_EQ(house->CurrentBuildingLevel(), c.keptLevel);
        EXPECT_EQ(house->AmountLeftToPay(), c.keptAmount);
        // The corrected values are written back as well, so the next load finds a valid state.
        EXPECT_EQ(eng::Prefs::GetInt(game::Building::LevelKeyFor("House")), c.keptLevel);
        EXPECT_EQ(eng::Prefs::GetInt(game::Building::AmountKeyFor("House")), c.keptAmount);
        EXPECT_TRUE(s.Events("City:Buildings:").empty()) << "loading sends no event";
        EXPECT_EQ(s.world.LoggedErrorContaining({"House_"}), c.logged);
    }
}

TEST(Buildings, TheirHapticsFollowThePlayersSetting) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        CityStage s;
        s.Open();
        // The setting is changed once Open has run and before the first payment, so all the
        // payments fall under it.
        game::HapticManager::Instance()->hapticOn = on;
        s.Enter(3);
        // Drops what was captured while opening and entering, leaving just the visit's haptics to
        // count.
        s.world.Trace().ClearCaptured();
        s.StandIn("House");
        s.world.Run(0.4f);
        // Proves that the payments and the level-up took place. Without it, an empty list with the
        // setting off could simply mean that nothing happened.
        ASSERT_EQ(eng::Prefs::GetInt(game::Building::LevelKeyFor("House")), 1);
        std::vector<std::string> presets;
        for (const auto& record : s.world.Trace().OfKind("haptic")) presets.push_back(record.value("preset", ""));
        if (!on) {
            EXPECT_TRUE(presets.empty());
            continue;
        }
        // A light one per payment, a medium one at the level-up.
        EXPECT_EQ(std::count(presets.begin(), presets.end(), "LightImpact"), 5);
        EXPECT_EQ(std::count(presets.begin(), presets.end(), "MediumImpact"), 1);
    }
}

// ---------------------------------------------------------------- offline earnings

TEST(OfflineEarnings, TwoHoursFiftyNineMinutesAtLevelThreePayFourteenGemsOnContact) {
    CityStage s;
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    eng::Prefs::SetInt(game::Building::LevelKeyFor("House"), 3);
    // One minute short of three hours, to show that only whole hours pay: 2 x 7 = 14, where
    // counting the fraction would come to more than 20.
    const eng::DateTime then = eng::Clock::Now().AddSeconds(-(2 * 3600 + 59 * 60));
    // The session time is saved as a decimal string of ticks, the form SavedTicks reads back.
    eng::Prefs::SetString(game::OfflineEarningsBuilding::kLastSessionKey, std::to_string(then.Ticks()));
    s.Open();
    s.Enter(0);
    auto* earnings = s.BuildingNamed("House")->GetComponent<game::OfflineEarningsBuilding>();
    EXPECT_EQ(earnings->RewardByHour(), 7);
    EXPECT_EQ(earnings->CurrentReward(), 14);
    EXPECT_EQ(earnings->rewardByHourTmp->text(), "7/h");
    EXPECT_TRUE(earnings->collectVisual->activeSelf());
    game::PlayerCurrency* wallet = game::PlayerCurrency::Instance();
    const int gems = wallet->ModifyGems();
    s.StandIn("House");
    s.world.Run(2.0f);
    EXPECT_EQ(wallet->ModifyGems() - gems, 14);
    EXPECT_EQ(earnings->CurrentReward(), 0);
    // Collecting moves the saved time up to the moment of contact. That happened somewhere in the
    // 2 s just run, hence a tolerance of two seconds in ticks.
    EXPECT_NEAR(
        static_cast<double>(SavedTicks(game::OfflineEarningsBuilding::kLastSessionKey) - eng::Clock::Now().Ticks()),
        0.0, 2.0 * eng::DateTime::TicksPerSecond);
    // Walking in again pays nothing more.
    s.StepOut();
    // A moment outside, so that the next StandIn is a new contact and not the old one going on.
    s.world.Run(0.2f);
    s.StandIn("House");
    s.world.Run(1.0f);
    EXPECT_EQ(wallet->ModifyGems() - gems, 14);
}

TEST(OfflineEarnings, ADateThatDoesNotParseOrLiesAheadPaysNothingAndCountsFromNow) {
    struct Case {
        const char* what;
        // A string and not a pointer, because the date ahead of the clock is built at run time.
        std::string saved;
    };
    // About 400 years ahead. The 400.0 makes the product a double; in whole numbers it would
    // overflow a 32-bit int.
    const std::string ahead = std::to_string(eng::DateTime::SystemNow().AddSeconds(400.0 * 86400 * 365).Ticks());
    // These fail in different ways: two hold no number, the twenty nines do not fit in 64 bits,
    // and -5 and the date ahead parse well but are no usable past time.
    for (const Case& c : {Case{"not a number", "yesterday"}, Case{"empty", ""}, Case{"negative", "-5"},
                          Case{"past the calendar", "99999999999999999999"}, Case{"ahead of the clock", ahead}}) {
        SCOPED_TRACE(c.what);
        CityStage s;
        eng::Prefs::SetInt(game::Building::LevelKeyFor("House"), 1);
        eng::Prefs::SetString(game::OfflineEarningsBuilding::kLastSessionKey, c.saved);
        s.Open();
        s.Enter(0);
        auto* earnings = s.BuildingNamed("House")->GetComponent<game::OfflineEarningsBuilding>();
        EXPECT_EQ(earnings->CurrentReward(), 0);
        EXPECT_TRUE(s.world.LoggedErrorContaining({"DateTimeLastSession", "counting from now"}));
        // The unusable date is replaced by the current time, so the next visit counts from a good
        // one.
        EXPECT_NEAR(
            static_cast<double>(SavedTicks(game::OfflineEarningsBuilding::kLastSessionKey) - eng::Clock::Now().Ticks()),
            0.0, 2.0 * eng::DateTime::TicksPerSecond);
        // A bad date must not keep the game from reaching its menu.
        EXPECT_EQ(game::GameManager::Instance()->GetState(), game::EGamePhase::Menu);
    }
}

// ---------------------------------------------------------------- the piggy bank

struct PiggyCase {
    // The level index the player stands at on entering, compared with the saved 10.
    int levelIndex;
    int value;
};

// Index 11 gives 1 + 1 = 2 and 12 gives 1 + 2 = 3. Index 20 would give 11 and is held at 3. Index
// 10 adds nothing, and at 4 the difference of -6 is ignored, so the 1 already saved stays.
TEST(PiggyBank, GainsAStepPerLevelAdvancedUpToThreeAndNeverLosesOne) {
    // Saved at 1 with last index 10.
    for (const PiggyCase c :
         {PiggyCase{11, 2}, PiggyCase{12, 3}, PiggyCase{20, 3}, PiggyCase{10, 1}, PiggyCase{4, 1}}) {
        SCOPED_TRACE(c.levelIndex);
        CityStage s;
        eng::Prefs::SetInt(game::Building::LevelKeyFor("Bank"), 1);
        eng::Prefs::SetInt(game::PiggyBankBuilding::kValueKey, 1);
        eng::Prefs::SetInt(game::PiggyBankBuilding::kLastLevelKey, 10);
        s.Open();
        // The level moves between opening and entering, so the gain is in place by the time Enter
        // returns.
        s.Levels().SetCurrentLevelIndex(c.levelIndex);
        s.Enter(0);
        auto* bank = s.BuildingNamed("Bank")->GetComponent<game::PiggyBankBuilding>();
        ASSERT_EQ(s.Levels().CurrentLevelIndex(), c.levelIndex);
        EXPECT_EQ(bank->CurrentFillingValue(), c.value);
        EXPECT_EQ(bank->cantCollectTmp->text(), std::to_string(c.value) + "/3 Levels");
        EXPECT_EQ(bank->rvVisual->activeSelf(), c.value == 3);
        // Each step is worth 200, so a full bank shows 600.
        EXPECT_EQ(bank->currentRewardTmp->text(), std::to_string(200 * c.value));
        EXPECT_EQ(eng::Prefs::GetInt(game::PiggyBankBuilding::kValueKey), c.value);
        // The last index follows the player down as well: after the case at 4, later gains are
        // counted from 4 and no longer from 10.
        EXPECT_EQ(eng::Prefs::GetInt(game::PiggyBankBuilding::kLastLevelKey), c.levelIndex);
    }
}

TEST(PiggyBank, AFullBankAsksForOneVideoWhateverTheContactsAndAWatchedOnePays600) {
    CityStage s;
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    eng::Prefs::SetInt(game::Building::LevelKeyFor("Bank"), 1);
    eng::Prefs::SetInt(game::PiggyBankBuilding::kValueKey, 3);
    s.Open();
    // Put in once AdManager is up and before the city is entered, so the first contact already
    // meets the fake.
    auto bridge = support::FakeAds(*game::AdManager::Instance());
    bridge->initialized = true;
    bridge->rewarded = true;
    s.Enter(0);
    auto* bank = s.BuildingNamed("Bank")->GetComponent<game::PiggyBankBuilding>();
    ASSERT_EQ(bank->CurrentFillingValue(), 3);
    game::PlayerCurrency* wallet = game::PlayerCurrency::Instance();
    const int gems = wallet->ModifyGems();
    // No outcome is delivered during these three visits, so the first request stays open and the
    // later contacts must not send another.
    for (int visit = 0; visit < 3; ++visit) {
        s.StandIn("Bank");
        s.world.Run(0.1f);
        s.StepOut();
        s.world.Run(0.1f);
    }
    const std::vector<std::string> requests = s.AdRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "PiggyBank"), 1);
    EXPECT_TRUE(bank->VideoPending());

    const sdk::AdInfo ad("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);
    // The events come in the order of a watched video: started, rewarded, closed.
    sdk::QuorlBridge::DeliverRewardedVideoAdStarted(ad);
    // The amount of 1 is the ad's own and is not what gets paid: the bank pays 3 x 200 = 600.
    sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("PiggyBank", "Gems", 1), ad);
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(ad);
    // Gives the gems time to reach the wallet before the balance is read.
    s.world.Run(2.0f);
    EXPECT_EQ(wallet->ModifyGems() - gems, 600);
    EXPECT_EQ(bank->CurrentFillingValue(), 0);
    EXPECT_EQ(eng::Prefs::GetInt(game::PiggyBankBuilding::kValueKey), 3 - 3);
    EXPECT_FALSE(bank->VideoPending());
}

// ---------------------------------------------------------------- the reward buildings in the end-of-level wins

// Wins the level's fight with the tap that ends it; the gems that win paid.
int WinTheFight(CityStage& s) {
    game::BattleManager* battle = game::BattleManager::Instance();
    const game::PlayerCurrency* wallet = game::PlayerCurrency::Instance();
    // With one hit point left, a single tap ends the fight.
    battle->currentHp = 1;
    // The phase has to be Fighting before the tap, so that the tap counts as a hit.
    game::Player::Instance()->ChangeState(game::EPlayerPhase::Fighting);
    // Only the difference is returned, so gems collected earlier in the level do not distort the
    // payout.
    const int gems = wallet->collectedCurrentLevel;
    s.world.Input().Tap({540, 900});
    s.world.Run(0.1f);
    // Catches a tap that did not end the fight, which would otherwise show up as a puzzling payout
    // of 0.
    EXPECT_TRUE(battle->finishing);
    return wallet->collectedCurrentLevel - gems;
}

struct BossCase {
    const char* what;
    bool cityBuilder;
    int arenaLevel;
    std::vector<int> rewards;  // empty: the shipped list
    int bonus;
    bool logged;
};

TEST(RewardBuildings, TheBossWinPaysThreeHundredPlusTheArenasBonusReadWithinItsList) {
    // The bonus comes on top of the boss reward of 300. At level 3 with just 50 and 80 listed, the
    // last entry is paid, 300 + 80 = 380, and an error is logged. An unbuilt arena, the switch
    // turned off or an empty list adds 0 and logs nothing.
    const BossCase cases[] = {{"Arena level 2", true, 2, {}, 100, false},
                              {"unbuilt", true, 0, {}, 0, false},
                              {"switch off", false, 2, {}, 0, false},
                              {"list shorter than the level", true, 3, {50, 80}, 80, true},
                              {"empty list", true, 2, {}, 0, false}};
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.what);
        CityStage s;
        eng::Prefs::SetInt(game::Building::LevelKeyFor("Arena"), c.arenaLevel);
        s.Open();
        game::ABManager::Instance()->cityBuilder = c.cityBuilder;
        auto* arena = s.BuildingNamed("Arena")->GetComponent<game::BetterBossRewardBuilding>();
        if (!c.rewards.empty()) arena->bonusBossRewards = c.rewards;
        // An empty rewards vector already means "keep the shipped list", so this case is picked by
        // its name. If it is renamed here, the string above has to change with it, or the shipped
        // list would be used and pay 100.
        if (std::string(c.what) == "empty list") arena->bonusBossRewards.clear();
        s.Flow().TapCallback();
        // No booster or multiplier is on in a fresh game: the gems are paid as they are.
        EXPECT_EQ(WinTheFight(s), game::BattleManager::kBossReward + c.bonus);
        EXPECT_EQ(s.world.LoggedErrorContaining({"Arena", "the last is paid"}), c.logged);
        if (c.logged) {
            // Logged once, however often it is read.
            arena->GetCurrentBonusBossReward();
            // Matched by its full text, level and list size included, so rewording the message
            // breaks this check.
            EXPECT_EQ(s.world.CountLogs(eng::LogLevel::Error,
                                        "Arena: level 3 has no bonus of its own (2 listed); the last is paid."),
                      1);
        }
    }
}

TEST(RewardBuildings, TheChestAddsTheTemplesBonusAndTheLabelsShowIt) {
    CityStage s;
    eng::Prefs::SetInt(game::Building::LevelKeyFor("Temple"), 1);
    s.Open();
    // Read before any visit of this run: the saved level counts.
    auto* temple = s.BuildingNamed("Temple")->GetComponent<game::BetterBonusLevelRewardBuilding>();
    EXPECT_EQ(temple->GetCurrentBonusRewardLevelsBonus(), 100);
    // The manager passes on the same figure as the building, here with the city not yet entered.
    EXPECT_EQ(s.city->GetCurrentBonusRewardLevelsBonus(), 100);
    s.Flow().TapCallback();
    s.Levels().isInBonusLevel = true;
    // The level's own reward is zero, so the 100 gems won below are the temple's bonus and nothing
    // else.
    s.Levels().currentBonusLevelReward = 0;
    EXPECT_EQ(WinTheFight(s), 100);
}

TEST(RewardBuildings, TheirLabelsShowTheBonusOnlyOnceBuilt) {
    CityStage s;
    eng::Prefs::SetInt(game::Building::LevelKeyFor("Temple"), 2);
    s.Open();
    s.Enter(0);
    auto* temple = s.BuildingNamed("Temple")->GetComponent<game::BetterBonusLevelRewardBuilding>();
    // Level 2 shows 200, where level 1 gave 100 in the test above.
    EXPECT_EQ(temple->bonusTmp->text(), "+200");
    EXPECT_TRUE(temple->bonusTmp->gameObject()->activeSelf());
    auto* arena = s.BuildingNamed("Arena")->GetComponent<game::BetterBossRewardBuilding>();
    // No level was saved for the arena, so it is unbuilt and its label stays hidden.
    EXPECT_FALSE(arena->bonusTmp->gameObject()->activeSelf());
}

}  // namespace
}  // namespace citytest
