#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "flows/WholeGame.h"
#include "game/ads/RewardVideoButtonsLevelEnd.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/screens/LevelFailedUI.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// One reward panel the success screen showed, with the level index and level gems it was chosen by.
struct PanelShown {
    std::string panel;
    int levelIndex = 0;
    int gems = 0;
};

// The reward decision of the success screen: the plain panel before the fourth level or without level gems, the
// wheel on every third and every odd level, else the random item (the shop has locked items left throughout).
std::string ExpectedPanel(int levelIndex, int gems) {
    if (gems <= 0 || levelIndex < 4) return "NoMultyUI";
    if (levelIndex % 3 == 0 || levelIndex % 2 == 1) return "WheelMultyUI";
    return "RandomItemPanel";
}

// The levels from a fresh save up to the last hero's reveal, or under the sanitizers up to the first levels that
// show each panel of the table.
TEST(LevelEndFlow, TheLevelsShowTheRewardPanelsOfTheDecisionTable) {
    constexpr int kLevels = kWholeGameRuns ? 32 : 6;
    support::GameWorld world;
    world.Trace().SetCapture(false);
    sdk::QuorlSdkRuntime::Install(world);
    std::vector<PanelShown> panels;
    int successScreens = 0, losses = 0, reveals = 0;
    world.Trace().AddSink([&](const eng::TraceRecorder::Record& r) {
        const std::string kind = r.value("kind", std::string());
        if (kind == "analytics") losses += r.value("event", std::string()) == "level_failed";
        if (kind == "phase" && r.value("machine", std::string()) == "GameManager SM")
            successScreens += r.value("phase", std::string()) == "LevelSuccess";
        if (kind != "panel" || r.value("op", std::string()) != "show") return;
        const std::string object = r.value("object", std::string());
        if (object == "UnlockAssets") ++reveals;
        if (object != "NoMultyUI" && object != "WheelMultyUI" && object != "RandomItemPanel") return;
        const auto* levels = world.FindObjectOfType<game::LevelManager>();
        const auto* wallet = world.FindObjectOfType<game::PlayerCurrency>();
        panels.push_back({object, levels->CurrentLevelIndex(), wallet->collectedCurrentLevel});
    });
    world.LoadSceneNow(support::kSplashScene);
    Autopilot autopilot(7);
    for (int frame = 0; frame < kLevels * 90 * 60; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        const auto* levels = world.FindObjectOfType<game::LevelManager>();
        // The last success screen comes to its panel a few seconds after the win.
        if (levels && levels->CurrentLevelIndex() >= kLevels && panels.size() >= static_cast<size_t>(successScreens))
            break;
    }
    EXPECT_EQ(losses, 0);
    // Every success screen came to its panel before the player went on, and it was the table's.
    ASSERT_GE(successScreens, kLevels);
    ASSERT_EQ(panels.size(), static_cast<size_t>(successScreens));
    bool wheelSeen = false, itemSeen = false;
    for (const PanelShown& p : panels) {
        EXPECT_EQ(p.panel, ExpectedPanel(p.levelIndex, p.gems)) << "level index " << p.levelIndex;
        wheelSeen = wheelSeen || p.panel == "WheelMultyUI";
        itemSeen = itemSeen || p.panel == "RandomItemPanel";
    }
    EXPECT_TRUE(wheelSeen);
    EXPECT_TRUE(itemSeen);
    // Each hero reached by the bar was revealed (all but the first); the free one (Vexmoor) was claimed.
    const auto* heroes = world.FindObjectOfType<game::HeroUnlocker>();
    EXPECT_GE(reveals, static_cast<int>(heroes->unlockedCharacters.size()) - 1);
    EXPECT_TRUE(heroes->IsCharacterOwned(game::Characters::Vexmoor));
}

// A level lost on purpose: the failure screen offers the loss's video, and its restart plays the level again.
TEST(LevelEndFlow, AfterALossTheFailureScreenOffersItsVideoAndTheRestartReplaysTheLevel) {
    const struct {
        const char* name;
        bool atTheFinish;  // lost at a finish line (skip), else a wrong hero (revive)
        const char* offer;
    } cases[] = {{"revive", false, "Revive"}, {"skip", true, "LevelSkip:0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::GameWorld world;
        sdk::QuorlSdkRuntime::Install(world);
        world.LoadSceneNow(support::kSplashScene);
        Autopilot autopilot(1);
        const auto running = [&] {
            const auto* flow = world.FindObjectOfType<game::GameManager>();
            const auto* runner = world.FindObjectOfType<game::Player>();
            const auto* input = runner ? runner->refs.playerInput.Get() : nullptr;
            return flow && flow->GetState() == game::EGamePhase::Gameplay && input && !input->waitForTap;
        };
        for (int frame = 0; frame < 60 * 60 && !running(); ++frame) {
            world.StepFrame(support::kFrame);
            autopilot.Step(world);
        }
        ASSERT_TRUE(running());
        world.Run(1.0f);
        auto* runner = world.FindObjectOfType<game::Player>();
        if (c.atTheFinish)
            runner->LoseRound();
        else
            runner->FinishGameWithRevive(false, 0.0f);
        world.Trace().ClearCaptured();
        auto* failed = world.FindObjectOfType<game::LevelFailedUI>();
        for (int frame = 0; frame < 5 * 60 && !failed; ++frame) {
            world.StepFrame(support::kFrame);
            failed = world.FindObjectOfType<game::LevelFailedUI>();
        }
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->reviveButton->CanClick(), !c.atTheFinish);
        EXPECT_EQ(failed->skipButton->CanClick(), c.atTheFinish);
        EXPECT_EQ(failed->skipVideo->rvPlacementName, "LevelSkip:0");
        std::vector<std::string> offers;
        for (const auto& r : world.Trace().OfKind("analytics"))
            if (r["event"] == "rewarded_ad_suggested") offers.push_back(r["placement_name"]);
        EXPECT_EQ(offers, std::vector<std::string>{c.offer});

        // The autopilot restarts; the same level is played again from its start.
        world.Trace().ClearCaptured();
        for (int frame = 0; frame < 20 * 60 && !running(); ++frame) {
            world.StepFrame(support::kFrame);
            autopilot.Step(world);
        }
        ASSERT_TRUE(running());
        const auto phases = world.Phases("GameManager SM");
        EXPECT_EQ(std::vector<std::string>(phases.end() - 2, phases.end()),
                  (std::vector<std::string>{"Menu", "Gameplay"}));
        EXPECT_EQ(world.FindObjectOfType<game::LevelManager>()->CurrentLevelIndex(), 0);
        std::vector<int> started;
        for (const auto& r : world.Trace().OfKind("analytics"))
            if (r["event"] == "level_started") started.push_back(r["level_id"]);
        EXPECT_EQ(started, std::vector<int>{1});
    }
}

}  // namespace
}  // namespace app
