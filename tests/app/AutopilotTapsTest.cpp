#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "eng/anim/Animator.h"
#include "eng/core/Random.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/records/GameConfiguration.h"
#include "kit/TemplateRegistry.h"
#include "support/GameWorld.h"

namespace app {
namespace {

enum class Tapping { Charge, Fight, Machine };

int Told(const eng::Animator* animator, const char* trigger) {
    int count = 0;
    for (const eng::AnimatorRecord& record : animator->History())
        count += record.op == "trigger" && record.name == trigger;
    return count;
}

// The game as the app plays it with the autopilot, from the menu to a run under way; every tap that reaches the
// game is written down with its time.
struct AutopilotGame {
    support::GameWorld world;
    Autopilot autopilot;
    game::Player* player = nullptr;
    game::PlayerInput* input = nullptr;
    std::vector<double> taps;

    explicit AutopilotGame(int32_t seed) : autopilot(seed) {
        world.Start();
        world.Get<game::InputController>()->OnTapDown.Add(
            [this](game::ScreenSide) { taps.push_back(world.Time().unscaledTime); });
        player = world.Get<game::Player>();
        input = player->refs.playerInput.Get();
        // The autopilot presses Play, then starts the run with a tap.
        for (int frame = 0; frame < 600 && input->waitForTap; ++frame) Play(1);
        EXPECT_FALSE(input->waitForTap);
        taps.clear();
    }

    // Frames as the app plays them: a frame, then the autopilot looks at it. It never draws from the game's
    // generator.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.StepFrame(support::kFrame);
            const eng::RandomGenerator::State before = eng::Random::GetState();
            autopilot.Step(world);
            ASSERT_EQ(eng::Random::GetState(), before);
        }
    }
    void PlaySeconds(float seconds) { Play(static_cast<int>(seconds / support::kFrame + 0.5f)); }

    // Starts what the taps are for; returns when it began.
    double Begin(Tapping tapping) {
        switch (tapping) {
            case Tapping::Charge:
                input->shouldMoveSideways = false;
                world.Get<game::PlayerFinishTap>()->isCharging = true;
                break;
            case Tapping::Fight:
                world.Get<game::GameConfiguration>()->maxHp = 1000;
                world.Get<game::BattleManager>()->Init();
                player->ChangeState(game::EPlayerPhase::Fighting);
                break;
            case Tapping::Machine:
                world.Get<game::PunchingMachineManager>()->StartPunchingMachine();
                break;
        }
        return world.Time().unscaledTime;
    }
};

struct TapCase {
    const char* name;
    Tapping tapping;
};

class AutopilotTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(AutopilotTaps, AtMostSevenASecondAfterAReactionTimeWithJitterAndEveryOneCounts) {
    const TapCase& c = GetParam();
    AutopilotGame game(7);
    const double began = game.Begin(c.tapping);
    game.PlaySeconds(3.4f);
    const std::vector<double>& taps = game.taps;

    ASSERT_GE(taps.size(), 8u);
    EXPECT_GE(taps.front() - began, Autopilot::kTapReactionMin - 1e-6);
    for (size_t i = 7; i < taps.size(); ++i) EXPECT_GT(taps[i] - taps[i - 7], 1.0) << "8 taps within a second";
    std::set<long> intervals;
    for (size_t i = 1; i < taps.size(); ++i) intervals.insert(std::lround((taps[i] - taps[i - 1]) * 60));
    EXPECT_GT(intervals.size(), 1u) << "every interval alike";

    const eng::Animator* animator = game.player->refs.playerAnimation->animator.Get();
    if (c.tapping == Tapping::Fight) {
        const auto* battle = game.world.Get<game::BattleManager>();
        EXPECT_EQ(1000 - battle->currentHp, static_cast<float>(taps.size()));
    } else if (c.tapping == Tapping::Machine) {
        EXPECT_EQ(Told(animator, "ChargingPunch"), static_cast<int>(taps.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AutopilotTaps,
                         ::testing::Values(TapCase{"Charge", Tapping::Charge}, TapCase{"Fight", Tapping::Fight},
                                           TapCase{"Machine", Tapping::Machine}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AutopilotSeed, TimesTheTapsFromTheRunsSeed) {
    const auto tapsOf = [](int32_t seed) {
        AutopilotGame game(seed);
        game.Begin(Tapping::Fight);
        game.PlaySeconds(3.0f);
        return game.taps;
    };
    const std::vector<double> first = tapsOf(7);
    EXPECT_EQ(tapsOf(7), first);
    EXPECT_NE(tapsOf(8), first);
}

// The machine's retry offer: taken or declined as the autopilot's generator decides; a video that does not come
// (none is ready offline) ends in the decline, so every run goes on.
TEST(AutopilotOffer, TakesOrDeclinesTheMachinesRetryAndTheLevelGoesOn) {
    std::set<bool> answers;
    for (int32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        AutopilotGame game(seed);
        eng::GameObject* finish = kit::TemplateRegistry::Find("FinishPunchingMachine")();
        finish->transform()->SetPosition({100, 0, 0});
        auto* manager = game.world.Get<game::PunchingMachineManager>();
        int taken = 0, declined = 0;
        for (eng::ui::Button* button : manager->rvProposalGo->GetComponentsInChildren<eng::ui::Button>(true)) {
            int& count = button->name() == "NoThanksButton" ? declined : taken;
            button->onClick.Add([&count] { ++count; });
        }
        // The gems picked up on the way are credited one by one; the machine's prize comes as one credit.
        auto* wallet = game.world.Get<game::PlayerCurrency>();
        int largestCredit = 0, balance = wallet->ModifyGems();
        wallet->OnGemsAmountChanged.Add([&](int now) {
            largestCredit = std::max(largestCredit, now - balance);
            balance = now;
        });

        manager->rvProposalGo->SetActive(true);
        game.PlaySeconds(Autopilot::kReactionSeconds - 0.1f);
        EXPECT_EQ(taken + declined, 0) << "answered before reading the offer";
        game.PlaySeconds(2.0f);

        EXPECT_EQ(declined, 1);
        EXPECT_LE(taken, 1);
        EXPECT_FALSE(manager->rvProposalGo->activeSelf());
        EXPECT_EQ(largestCredit, 20);
        answers.insert(taken == 1);
    }
    EXPECT_EQ(answers.size(), 2u) << "the same answer for every seed";
}

}  // namespace
}  // namespace app
