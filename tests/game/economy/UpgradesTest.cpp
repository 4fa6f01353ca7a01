/*
 * Checks how upgrades are priced, valued, tuned and bought. The price and value tests put bare
 * components into a fresh World and set their fields by hand, so each expected number follows from
 * the row alone; the tuning test loads JSON from the assets and from a temporary folder. The
 * buying tests run in the whole game scene through the UpgradeShop fixture: they fill the wallet,
 * click a widget's button and read the effects from the wallet, the upgrade, the missions and the
 * captured trace. Video results come from the test itself, which reports them to the AdManager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/records/UpgradesTuning.h"
#include "game/screens/AltUIAndUpgrade.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpgradeUI.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "scenes/ConnectEconomy.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::PassiveGemsUpgrade;
using game::PowerUpgrade;
using game::WallsUpgrade;

// ---------------------------------------------------------------- prices and values

struct CostCase {
    const char* what;
    double base;
    double multiplier;
    // Scales the growth factor, not the finished price. With 1.2 and 1.5, two bought levels give
    // 100 x 1.8 x 1.8 = 324, whereas scaling the finished price would give 144 x 1.5 = 216.
    double remote = 1;  // "UPGRADES_PRICE_MULTIPLIER"
    double linear = 0;
    int bought = 0;
    int cost;
};

// The rows fit base x (multiplier x remote)^bought + linear x bought, rounded to a whole number.
// Three levels at 1.2 and 10 make 172.8 + 30 = 202.8, hence 203. The two tie rows use a growth
// factor of 1, because 0.5 + 50 and 0.5 + 51 are exact in binary and so really land on a half.
TEST(UpgradeCost, GrowsGeometricallyAndLinearlyAndRoundsHalvesToEven) {
    const CostCase cases[] = {
        {.what = "the first level", .base = 100, .multiplier = 1.2, .linear = 10, .bought = 0, .cost = 100},
        {.what = "the designers' example", .base = 100, .multiplier = 1.2, .linear = 10, .bought = 3, .cost = 203},
        {.what = "50.5 goes down to even", .base = 0.5, .multiplier = 1, .linear = 50, .bought = 1, .cost = 50},
        {.what = "51.5 goes up to even", .base = 0.5, .multiplier = 1, .linear = 51, .bought = 1, .cost = 52},
        {.what = "remote 1.5 x 1.2 grows by 1.8",
         .base = 100,
         .multiplier = 1.2,
         .remote = 1.5,
         .bought = 1,
         .cost = 180},
        {.what = "and again by 1.8", .base = 100, .multiplier = 1.2, .remote = 1.5, .bought = 2, .cost = 324},
    };
    for (const CostCase& c : cases) {
        // A new world for each row keeps the managers and upgrades of the previous row out of the
        // price.
        eng::testing::World world;
        auto* ab = world.CreateObject("ABManager")->AddComponent<game::ABManager>();
        ab->upgradesPriceMulti = c.remote;
        auto* power = world.CreateObject("PowerUpgrade")->AddComponent<PowerUpgrade>();
        power->baseUpgradeCost = c.base;
        power->upgradeMultiplier = c.multiplier;
        power->linearPriceIncrementBylevel = c.linear;
        power->upgradeCount = c.bought;
        EXPECT_EQ(power->UpgradeCost(), c.cost) << c.what;
    }
}

// The gem rows are 10 x 1.25 = 12.5, which goes down to the even 12, then 60 x 1.5 x 1.5 = 135,
// and 60 unchanged when nothing is bought.
TEST(UpgradeValues, GemsPerHourRoundHalvesToEvenAndWallsFollowTheHeroCardByCharacter) {
    struct Case {
        float perHour, multiplier;
        int bought;
        float amount;
    };
    for (const Case& c : {Case{10, 1.25f, 1, 12}, Case{60, 1.5f, 2, 135}, Case{60, 1.5f, 0, 60}}) {
        eng::testing::World world;
        auto* passive = world.CreateObject("PassiveGemsUpgrade")->AddComponent<PassiveGemsUpgrade>();
        passive->baseAmountPerHour = c.perHour;
        passive->amountMultiplier = c.multiplier;
        passive->upgradeCount = c.bought;
        EXPECT_EQ(passive->AmountPerHour(), c.amount) << c.perHour << " x " << c.multiplier << " ^ " << c.bought;
    }

    eng::testing::World world;
    auto* ab = world.CreateObject("ABManager")->AddComponent<game::ABManager>();
    auto* walls = world.CreateObject("WallsUpgrade")->AddComponent<WallsUpgrade>();
    walls->selectedHeroLevelSource = scenes::SelectedHeroCardLevel;  // as the game scene hands it down
    walls->baseWalls = 5;
    walls->upgradeCount = 2;
    EXPECT_EQ(walls->WallsCount(), 7.0f);
    // By character, the card's level counts and the bought levels do not; without a card only the base.
    ab->powerPerCharacter = true;
    EXPECT_EQ(walls->WallsCount(), 5.0f);
    // Added only now, so that the check above runs while no card can be selected.
    world.CreateObject("AltUIAndUpgrade")->AddComponent<game::AltUIAndUpgrade>();
    auto* card = world.CreateObject("HeroCard")->AddComponent<game::HeroUIModule>();
    card->SetCurrentHeroLevel(4);
    game::AltUIAndUpgrade::instance->currentCharacterSelected = card;
    // Base 5 plus card level 4. Counting the two bought levels as well would give 11.
    EXPECT_EQ(walls->WallsCount(), 9.0f);
}

// ---------------------------------------------------------------- the tuning file

TEST(UpgradesTuning, TheShippedFileLoadsAndABrokenOneFallsBackWhole) {
    {
        // This world ends with the block, so the single log entry expected further down can only
        // come from the broken file.
        eng::testing::World world;
        const game::UpgradesTuning shipped = game::UpgradesTuning::Load();
        EXPECT_TRUE(world.Log().Entries().empty());
        // Only lower bounds are checked, which lets the shipped numbers be retuned without
        // changing the test.
        EXPECT_GE(shipped.walls.baseWalls, 1.0f);
        EXPECT_GT(shipped.power.price.baseUpgradeCost, 0.0);
    }
    eng::testing::TempDir data;
    std::filesystem::create_directories(data.path() / "Upgrades");
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before Load reads it. The JSON mixes one good value with a wrong type and a
    // number below its minimum.
    std::ofstream(data.path() / "Upgrades" / "Broken.json") << R"({
        "power": {"baseUpgradeCost": 7, "basePower": "strong"},
        "walls": {"baseWalls": 0}
    })";
    eng::testing::World world;
    world.Assets().SetRoot(data.path());
    const game::UpgradesTuning broken = game::UpgradesTuning::Load("Upgrades/Broken");
    const game::UpgradesTuning builtIn;
    // Nothing of the broken file is taken, not even its good price.
    EXPECT_EQ(broken.power.price.baseUpgradeCost, builtIn.power.price.baseUpgradeCost);
    EXPECT_EQ(broken.walls.baseWalls, builtIn.walls.baseWalls);
    // Both faults must be gathered into one error, not logged one by one; the loop below looks for
    // each of them in that same message.
    ASSERT_EQ(world.Log().Entries().size(), 1u);
    const std::string_view error = world.Log().Entries()[0].message;
    EXPECT_EQ(error.rfind("Asset Upgrades/Broken.json: ", 0), 0u) << error;
    for (const char* field : {"'basePower'", "'baseWalls' must be at least 1", "built-in upgrade tuning"})
        EXPECT_NE(error.find(field), std::string::npos) << field << " in " << error;

    // A file that does not exist also yields the built-in values, but with an error of its own.
    const game::UpgradesTuning missing = game::UpgradesTuning::Load("Upgrades/Missing");
    EXPECT_EQ(missing.passiveGems.baseAmountPerHour, builtIn.passiveGems.baseAmountPerHour);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset Upgrades/Missing.json is missing"), 1);
}

// ---------------------------------------------------------------- buying

// The game scene in the menu with the HUD shown on the fourth level, every upgrade widget on the pre-level panel
// active, the remote price multiplier at its default.
struct UpgradeShop : support::GameSceneTest {
    // These pointers are borrowed from the running scene. They are null until SetUp has started it
    // and must not be deleted here.
    game::UpgradesManager* upgrades = nullptr;
    game::PlayerCurrency* wallet = nullptr;
    game::AdManager* ads = nullptr;
    game::AchievementManager* missions = nullptr;

    // Start comes first because the managers are looked up in the started scene. The HUD is
    // switched on last, when the level index and the price multiplier are already in place.
    void SetUp() override {
        Start();
        Levels().SetCurrentLevelIndex(3);
        game::ABManager::Instance()->upgradesPriceMulti = 1;
        upgrades = game::UpgradesManager::Instance();
        wallet = game::PlayerCurrency::Instance();
        ads = game::AdManager::Instance();
        missions = game::AchievementManager::Instance();
        game::UIManager::Instance()->refs.gameplayUI->gameObject()->SetActive(true);
    }
    // Clearing the field first makes the result exactly the given number, whatever the wallet held
    // before.
    void SetGems(int gems) {
        wallet->gemsAmount = 0;
        wallet->IncreaseCurrency(gems, false);
    }
    // Returns the purchase events in the order they were traced since the last ClearCaptured.
    // Records without an event field read as an empty string and drop out, as do events with
    // another prefix.
    std::vector<std::string> Purchases() {
        std::vector<std::string> events;
        for (const auto& record : world.Trace().OfKind("analytics"))
            if (const std::string event = record.value("event", ""); event.rfind("Upgrades:", 0) == 0)
                events.push_back(event);
        return events;
    }
    // The callers use the result without a null check, so the object must carry a Button.
    static eng::ui::Button* ButtonOf(const eng::Handle<eng::GameObject>& object) {
        return object->GetComponent<eng::ui::Button>();
    }
};

TEST_F(UpgradeShop, ForGemsChargesThePriceAndAdvancesNoMission) {
    PowerUpgrade& power = *upgrades->powerUpgrade();
    game::UpgradeUI& widget = *power.gameObject()->GetComponent<game::UpgradeUI>();
    power.upgradeCount = 2;
    // Read after the count is set, since the price depends on it. The five extra gems are what
    // must remain after the purchase.
    const int price = power.UpgradeCost();
    SetGems(price + 5);
    ASSERT_TRUE(ButtonOf(widget.upgradeWithCrystal)->CanClick());
    EXPECT_EQ(widget.priceText->text(), std::to_string(price));
    world.Trace().ClearCaptured();
    world.Haptics().Clear();

    EXPECT_TRUE(ButtonOf(widget.upgradeWithCrystal)->Click());

    EXPECT_EQ(wallet->ModifyGems(), 5);
    EXPECT_EQ(power.upgradeCount, 3);
    // The event carries the count after the purchase, 3, while the label shows the level being
    // worked on, one higher: LEVEL 4.
    EXPECT_EQ(Purchases(), std::vector<std::string>{"Upgrades:Buy:Power:3"});
    EXPECT_EQ(missions->Progress("Upg"), 0);
    EXPECT_EQ(world.Haptics().Played(), std::vector<eng::HapticPreset>{eng::HapticPreset::Selection});
    EXPECT_EQ(widget.buttonAnimator->GetBool("Upgrade"), true);
    EXPECT_EQ(widget.upgradeVfx->isPlaying(), true);
    EXPECT_EQ(widget.levelText->text(), "LEVEL 4");
    // Five gems buy nothing more: the video takes the button's place.
    EXPECT_FALSE(widget.upgradeWithCrystal->activeSelf());
    EXPECT_TRUE(widget.upgradeWithRV->activeSelf());
}

struct VideoCase {
    const char* kind;
    // A plain function pointer, so the table's lambdas capture nothing and spell out the
    // base-class return type; one returning the derived pointer would not convert.
    game::UpgradeBase* (*pick)(game::UpgradesManager&);
    // Compared letter for letter with the requested placement, unusual capitals included.
    const char* placement;
    const char* event;
};

const VideoCase kVideos[] = {
    {"Power", [](game::UpgradesManager& u) -> game::UpgradeBase* { return u.powerUpgrade(); }, "UpgradePower",
     "Upgrades:Buy:Power:1"},
    {"Walls", [](game::UpgradesManager& u) -> game::UpgradeBase* { return u.wallsUpgrade(); }, "UpgradeWall",
     "Upgrades:Buy:Walls:1"},
    {"PassiveGems", [](game::UpgradesManager& u) -> game::UpgradeBase* { return u.passiveGemsUpgrade(); },
     "UpgradeOfflineCUrrency", "Upgrades:Buy:PassiveGems:1"},
};

// Takes the scene and helpers from UpgradeShop and adds only the table row, so SetUp has run
// before GetParam is used in the test.
struct UpgradeVideo : UpgradeShop, ::testing::WithParamInterface<VideoCase> {};

TEST_P(UpgradeVideo, WithoutTheGemsAReadyVideoGrantsTheLevelFreeAndCountsForTheMission) {
    const VideoCase& c = GetParam();
    game::UpgradeBase& upgrade = *c.pick(*upgrades);
    game::UpgradeUI& widget = *upgrade.gameObject()->GetComponent<game::UpgradeUI>();
    // One gem short is the tightest case in which the widget must offer the video instead of the
    // gem price.
    const int gems = upgrade.UpgradeCost() - 1;
    SetGems(gems);
    ASSERT_TRUE(ButtonOf(widget.upgradeWithRV)->CanClick());

    // No video ready: the tap does nothing but its haptic.
    EXPECT_TRUE(ButtonOf(widget.upgradeWithRV)->Click());
    EXPECT_TRUE(AdRequests().empty());

    support::FakeAds(*ads)->rewarded = true;
    ButtonOf(widget.upgradeWithRV)->Click();
    EXPECT_EQ(AdRequests(), std::vector<std::string>{c.placement});
    // A video closed without its reward grants nothing, and the widget no longer waits for it.
    ads->ReportRewardedVideoResult(false);
    // A reward reported late, after the video was already closed without one, must find nobody
    // waiting.
    ads->ReportRewardedVideoResult(true);
    EXPECT_EQ(upgrade.upgradeCount, 0);

    ButtonOf(widget.upgradeWithRV)->Click();
    ads->ReportRewardedVideoResult(true);
    // The same reward reported twice grants one level, so the count goes from 0 to 1 and not to 2.
    ads->ReportRewardedVideoResult(true);
    EXPECT_EQ(upgrade.upgradeCount, 1);
    EXPECT_EQ(wallet->ModifyGems(), gems);
    EXPECT_EQ(Purchases(), std::vector<std::string>{c.event});
    EXPECT_EQ(missions->Progress("Upg"), 1);
}

// The kind becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeVideo, ::testing::ValuesIn(kVideos),
                         [](const auto& param) { return std::string(param.param.kind); });

}  // namespace
}  // namespace gametest
