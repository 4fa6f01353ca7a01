/*
 * Plays the start of a level with the autopilot and checks which upgrade it buys, and when, before
 * the tap that starts the run. Each table row gives a wallet and upgrade counts; Play applies
 * them, drives the frames and leaves waitingSince, taps and the world's trace behind. Purchases
 * then filters the trace, so the test body has to call Play before it reads any of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "support/GameWorld.h"

namespace app {
namespace {

struct UpgradeCase {
    const char* what;
    int gems;
    int powerBought = 0;
    int wallsBought = 0;
    int passiveBought = 0;
    double wallsBaseCost = -1;  // negative: as the scene tunes it
    // The number that ends the event is the count after the purchase: with powerBought = 5 the
    // expected event ends in Power:6.
    const char* bought;         // the purchase sent, nullptr for none
};

// The game from the menu of the fourth level with the given wallet and upgrades, played by the autopilot until the
// run has started: purchases and taps are written down with their unscaled time.
class AutopilotUpgrades : public ::testing::TestWithParam<UpgradeCase> {
protected:
    support::GameWorld world;
    Autopilot autopilot{7};
    std::vector<double> taps;

    void Play(const UpgradeCase& c) {
        world.Start();
        world.Get<game::LevelManager>()->SetCurrentLevelIndex(3);
        game::UpgradesManager& upgrades = *game::UpgradesManager::Instance();
        upgrades.powerUpgrade()->upgradeCount = c.powerBought;
        upgrades.wallsUpgrade()->upgradeCount = c.wallsBought;
        upgrades.passiveGemsUpgrade()->upgradeCount = c.passiveBought;
        // Zero is a price of its own here; only a negative value leaves the cost alone.
        if (c.wallsBaseCost >= 0) upgrades.wallsUpgrade()->baseUpgradeCost = c.wallsBaseCost;
        world.Get<game::PlayerCurrency>()->IncreaseCurrency(c.gems, false);
        world.Get<game::InputController>()->OnTapDown.Add(
            [this](game::ScreenSide) { taps.push_back(world.Time().unscaledTime); });
        const game::PlayerInput* input = world.Get<game::Player>()->refs.playerInput.Get();
        // Latches once the wait for the tap has been seen. Without it, a waitForTap still false
        // before the wait would end the loop on its first pass. The 900 frame cap ends a run that
        // never gets there, and waitingSince stays at -1 for the test to report.
        bool waited = false;
        for (int frame = 0; frame < 900 && !(waited && !input->waitForTap); ++frame) {
            world.StepFrame(support::kFrame);
            autopilot.Step(world);
            if (world.Get<game::GameManager>()->GetState() == game::EGamePhase::Gameplay && input->waitForTap &&
                !waited) {
                waited = true;
                // Taken after the autopilot's step, so this is the time of the very frame in which
                // it could first see the wait.
                waitingSince = world.Time().unscaledTime;
            }
        }
        // Some more of the run: nothing else is bought once it goes.
        for (int frame = 0; frame < 120; ++frame) {
            world.StepFrame(support::kFrame);
            autopilot.Step(world);
        }
    }
    std::vector<std::pair<std::string, double>> Purchases() {
        std::vector<std::pair<std::string, double>> bought;
        // Searching backwards from position 0 makes rfind a "starts with" test. A record without
        // an event reads as empty text and is skipped.
        for (const auto& record : world.Trace().OfKind("analytics"))
            if (const std::string event = record.value("event", ""); event.rfind("Upgrades:Buy:", 0) == 0)
                bought.emplace_back(event, record.value("time", 0.0));
        return bought;
    }

    double waitingSince = -1;
};

TEST_P(AutopilotUpgrades, BuysTheCheapestOnSaleOnceBeforeTheFirstTapAtAPersonsPace) {
    const UpgradeCase& c = GetParam();
    Play(c);
    ASSERT_GE(waitingSince, 0) << "the run never waited for its tap";
    ASSERT_FALSE(taps.empty()) << "the run never started";

    const auto bought = Purchases();
    // A row without a purchase still had to reach its tap, so an idle game cannot pass as a frugal
    // autopilot.
    if (!c.bought) {
        EXPECT_TRUE(bought.empty());
        return;
    }
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].first, c.bought);
    // After a look at the panel, and the level's tap a tap interval later: no slower than a person.
    EXPECT_GE(bought[0].second - waitingSince + 1e-6, Autopilot::kReactionSeconds);
    EXPECT_GE(taps[0] - bought[0].second + 1e-6, Autopilot::kMinTapSeconds);
    // The upper bound catches dawdling: one look plus one tap interval, with 0.05 s of slack
    // because actions land on whole frames.
    EXPECT_LE(taps[0] - waitingSince, Autopilot::kReactionSeconds + Autopilot::kMinTapSeconds + 0.05);
}

// In the last row the walls' base cost of 1 would make them the bargain, so expecting Power:6
// shows that a maxed upgrade is left out whatever its price.
const UpgradeCase kUpgradeCases[] = {
    {.what = "PowerIsCheapest", .gems = 1000, .bought = "Upgrades:Buy:Power:1"},
    {.what = "WallsAreCheaper", .gems = 1000, .powerBought = 5, .bought = "Upgrades:Buy:Walls:1"},
    {.what = "OnlyWhatTheGemsBuy", .gems = 120, .powerBought = 5, .wallsBought = 5, .bought = nullptr},
    {.what = "AMaxedOneIsPassedOver",
     .gems = 5000,
     .powerBought = 5,
     .wallsBought = 10,
     .passiveBought = 3,
     .wallsBaseCost = 1,
     .bought = "Upgrades:Buy:Power:6"},
};

// The what text becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AutopilotUpgrades, ::testing::ValuesIn(kUpgradeCases),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace app
