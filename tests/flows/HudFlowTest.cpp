/*
 * Steps the game frame by frame in a GameWorld with the autopilot at the controls, and reads the
 * live HUD and popup objects between frames. A test first seeds the prefs, then boots the splash
 * scene, then calls PlayUntil with a condition on the UI or the game phases. One test follows the
 * charge bar through the second level; the other follows an offline reward from its popup to the
 * wallet, adding up the wallet's trace records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "eng/core/Time.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/SaveGameManager.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/OfflinePopUp.h"
#include "game/screens/UIManager.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The game from its splash screen, played by the autopilot, as the app plays it.
struct AutopilotRun {
    support::GameWorld world;
    Autopilot autopilot{7};

    // Comes after the prefs are seeded, so that the game starts from the save the test describes.
    void Boot() { world.LoadSceneNow(support::kSplashScene); }
    // Frames until `done` holds after one, for at most `seconds`; whether it held.
    template <class Done>
    bool PlayUntil(Done&& done, double seconds) {
        // The limit is counted in frames, 60 to the second: 90 seconds are 5400 steps. The
        // condition is checked after the world and the autopilot have both moved, so at least one
        // frame is played before it can hold.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.StepFrame(support::kFrame);
            autopilot.Step(world);
            if (done()) return true;
        }
        return false;
    }
    std::vector<std::string> Phases() const { return world.Phases("GameManager SM"); }
};

TEST(HudFlow, ThePushFinishOfTheSecondLevelFillsTheChargeBar) {
    AutopilotRun run;
    // The index counts from 0, so 1 is the second level.
    run.world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 1);
    run.world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    run.world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    run.Boot();
    float highest = 0;
    bool barShown = false;
    const bool ended = run.PlayUntil(
        [&] {
            const game::UIManager* ui = game::UIManager::InstanceIfPresent();
            // Looked up again each frame, because the UI manager and its HUD may not exist yet in
            // the first ones.
            const game::GameplayUI* hud = ui ? ui->refs.gameplayUI.Get() : nullptr;
            if (hud && hud->chargeUI && hud->chargeUI->activeInHierarchy()) {
                barShown = true;
                // The peak is kept because the bar is hidden again by the time the level has
                // ended.
                highest = std::max(highest, hud->chargeFillBar->fillAmount());
            }
            const auto phases = run.Phases();
            // Requiring a Gameplay phase first also keeps back() from being called on an empty
            // list.
            return std::count(phases.begin(), phases.end(), "Gameplay") > 0 && phases.back() == "LevelSuccess";
        },
        90);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(barShown);
    EXPECT_GT(highest, 0.0f);
    // The bar goes with the charge.
    EXPECT_FALSE(game::UIManager::Instance()->refs.gameplayUI->chargeUI->activeSelf());
}

TEST(HudFlow, TwentyHoursAwayTheAutopilotClaimsTheOfflineGemsOnce) {
    AutopilotRun run;
    // The clock as it stands after one step. Counting the 20 hours back from here, not from the
    // clock's start, makes the absence exactly 20 hours at the first frame.
    const eng::DateTime firstFrame =
        eng::DateTime(run.world.Time().clockStartTicks).AddSeconds(static_cast<double>(support::kFrame));
    run.world.Prefs().SetString(game::SaveGameManager::SAVEDATETIME_KEY,
                                std::to_string(firstFrame.AddSeconds(-20 * 3600.0).Ticks()));
    run.world.Prefs().SetInt(game::SaveGameManager::kCrystalsKey, 25);
    run.world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    run.world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    // The wallet records added up at the end are read from the captured trace.
    run.world.Trace().SetCapture(true);
    run.Boot();
    // Declared outside the condition, which fills it in, because the checks after the wait read
    // the same popup.
    game::OfflinePopUp* popup = nullptr;
    ASSERT_TRUE(run.PlayUntil(
        [&] {
            const game::UIManager* ui = game::UIManager::InstanceIfPresent();
            popup = ui ? ui->refs.offlinePopUp.Get() : nullptr;
            return popup && popup->gameObject()->activeInHierarchy();
        },
        20));
    // 15 hours counted, at 60 gems an hour.
    EXPECT_EQ(popup->amountText->text(), "900");
    // Three times the plain amount: 3 * 900.
    EXPECT_EQ(popup->amountx3Text->text(), "2700");
    const int before = game::PlayerCurrency::Instance()->gemsAmount;
    // Still the seeded balance: nothing is paid while the popup is open.
    EXPECT_EQ(before, 25);

    ASSERT_TRUE(run.PlayUntil([&] { return !popup->gameObject()->activeSelf(); }, 10));
    const game::PlayerCurrency* wallet = game::PlayerCurrency::Instance();
    // The balance is compared only once no icon is still flying.
    ASSERT_TRUE(run.PlayUntil([&] { return wallet->FlyingCount() == 0; }, 5));
    // The claim is paid in direct icons; the gems of the track the runner meets meanwhile are gains.
    int direct = 0, changes = 0;
    for (const auto& record : run.world.Trace().OfKind("wallet")) {
        // The load record is left out because `before` already contains the loaded balance.
        if (record["currency"] != "gems" || record["operation"] == "load") continue;
        changes += record["change"].get<int>();
        if (record["operation"] == "AddDirectCurrrency") direct += record["change"].get<int>();
    }
    // A claim paid twice would give 1800 here.
    EXPECT_EQ(direct, 900);
    // With 6 gems picked up on the track, for example, the changes are 906 and the balance is 25 +
    // 906 = 931.
    EXPECT_EQ(wallet->gemsAmount, before + changes);
}

}  // namespace
}  // namespace app
