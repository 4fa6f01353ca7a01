#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "eng/physics/Rigidbody.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/records/GameConfiguration.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;

// The first tap of a run starts it only where no shown control lies under the finger.
TEST(FirstTap, ControlsUnderTheFingerKeepTheRunnerWaiting) {
    struct Case {
        const char* name;
        eng::Vector2 tap;
        bool buttonShown;
        bool starts;
    } cases[] = {
        {"on a shown control", {150, 1750}, true, false},
        {"beside the control", {540, 900}, true, true},
        {"on a hidden control", {150, 1750}, false, true},
    };
    for (const Case& c : cases) {
        eng::testing::World w;
        w.CreateObject("GameConfiguration")->AddComponent<GameConfiguration>();
        w.CreateObject("RunnerSpeeds")->AddComponent<RunnerSpeeds>();
        w.CreateObject("InputController")->AddComponent<InputController>();
        w.CreateObject("UIManager")->AddComponent<UIManager>();
        auto* restart = w.CreateObject("RestartButton")->AddComponent<eng::ui::Button>();
        restart->screenRect = {50, 1650, 200, 200};
        restart->gameObject()->SetActive(c.buttonShown);

        auto* runner = w.CreateObject("Runner");
        auto* rb = runner->AddComponent<eng::Rigidbody>();
        rb->useGravity = false;
        auto* player = runner->AddComponent<Player>();
        auto* input = runner->AddComponent<PlayerInput>();
        player->rb = rb;
        player->playerInput = input;
        player->Init();
        w.StepFrame(kStep);

        w.Input().Tap(c.tap);
        w.StepFrames(2, kStep);
        EXPECT_EQ(!input->waitForTap, c.starts) << c.name;
    }
}

}  // namespace
}  // namespace game
