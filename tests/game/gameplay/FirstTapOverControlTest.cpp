/*
 * Checks which first taps release a waiting runner, by tapping at fixed points with a button shown
 * or hidden and reading the runner's wait flag two frames later.
 */
#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "eng/ui/Widgets.h"
#include "game/gameplay/PlayerInput.h"
#include "support/RunnerScene.h"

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
        support::GameWorld w;
        support::RunnerScene scene(w);
        auto* restart = w.CreateObject("RestartButton")->AddComponent<eng::ui::Button>();
        // The button covers x 50 to 250 and y 1650 to 1850, so (150, 1750) is its centre and (540,
        // 900) lies well outside it.
        restart->screenRect = {50, 1650, 200, 200};
        restart->gameObject()->SetActive(c.buttonShown);
        PlayerInput* input = scene.input;
        w.StepFrame(kStep);

        w.Input().Tap(c.tap);
        w.StepFrames(2, kStep);
        EXPECT_EQ(!input->waitForTap, c.starts) << c.name;
    }
}

}  // namespace
}  // namespace game
