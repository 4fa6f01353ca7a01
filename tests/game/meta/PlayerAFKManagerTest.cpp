/*
 * Drives the idle-player timer on a simulated clock and checks when the ad countdown appears and
 * when an interstitial is requested. The fixture builds the manager with a countdown label and
 * passes it two permission checks and a request callback, which records the placement asked for.
 * With the default settings the countdown appears after about five idle seconds and the request
 * follows about five seconds later.
 */
#include "game/meta/PlayerAFKManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct AfkTimer : ::testing::Test {
    eng::testing::World world;
    game::PlayerAFKManager* afk = nullptr;
    eng::GameObject* countdown = nullptr;
    std::vector<std::string> requested;
    bool canShow = true;
    bool canCount = true;

    AfkTimer() {
        world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("PlayerAFKManager");
            afk = object->AddComponent<game::PlayerAFKManager>();
            countdown = world.CreateObject("AfkCountdown", object->transform());
            afk->countdownUi = countdown;
            afk->countdownText = countdown->AddComponent<eng::ui::Label>();
            return 0;
        });
    }
    // The permission lambdas read the fixture's flags at the time they are called, so a test can
    // flip canShow or canCount in the middle of a run. Initialize can also be called again with
    // other settings.
    void Initialize(game::PlayerAFKParameters settings = {}) {
        afk->Initialize(
            settings, [this] { return canShow; }, [this] { return canCount; },
            [this](const std::string& placement) { requested.push_back(placement); });
    }
};

TEST_F(AfkTimer, AnIdlePlayerSeesTheCountdownAndThenTheInterstitialIsAskedFor) {
    Initialize();
    EXPECT_FALSE(countdown->activeSelf());
    world.StepSeconds(4.9, kFrame);
    EXPECT_FALSE(countdown->activeSelf());
    world.StepSeconds(1.0, kFrame);
    EXPECT_TRUE(countdown->activeSelf());
    // This makes 9.9 idle seconds in total, and the next step 10.1, so the request must fall at
    // about ten: five of waiting and five of countdown.
    world.StepSeconds(4.0, kFrame);
    EXPECT_TRUE(requested.empty());
    world.StepSeconds(0.2, kFrame);

    EXPECT_EQ(requested, (std::vector<std::string>{"AFK IS"}));
    EXPECT_FALSE(countdown->activeSelf());
    // The label's history holds each number once, although the countdown lasts some 300 frames.
    EXPECT_EQ(world.Texts("AfkCountdown"),
              (std::vector<std::string>{"Ads in 5", "Ads in 4", "Ads in 3", "Ads in 2", "Ads in 1", "Ads in 0"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK IS"), 1);
}

TEST_F(AfkTimer, ATouchHidesTheCountdownAndStartsOver) {
    Initialize();
    world.StepSeconds(7.0, kFrame);
    ASSERT_TRUE(countdown->activeSelf());
    world.Input().Tap({100, 100});
    world.StepFrames(2, kFrame);
    EXPECT_FALSE(countdown->activeSelf());
    // Counted from the tap, 9.5 s is still short of ten. Without the restart the total would be
    // 16.5 s and the request would already have been made.
    world.StepSeconds(9.5, kFrame);
    EXPECT_TRUE(requested.empty());
    world.StepSeconds(1.0, kFrame);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(AfkTimer, AFrozenGameCountsNothing) {
    Initialize();
    eng::Time::SetTimeScale(0);
    world.StepSeconds(20.0, kFrame);
    EXPECT_TRUE(requested.empty());
    // A zero frame time divided by a zero scale would be NaN, so the timer is checked for being
    // finite as well as for being zero.
    EXPECT_TRUE(std::isfinite(afk->currentAfkTimer));
    EXPECT_FLOAT_EQ(afk->currentAfkTimer, 0.0f);

    eng::Time::SetTimeScale(0.5f);  // real seconds, whatever the scale
    // At half scale these 10.2 real seconds are 5.1 seconds of game time, which would not be
    // enough for a request.
    world.StepSeconds(10.2, kFrame);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(AfkTimer, NothingShowsWhileTheGameForbidsItOrTheFeatureIsOff) {
    canShow = false;
    Initialize();
    world.StepSeconds(15.0, kFrame);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(world.Texts("AfkCountdown").empty());

    canShow = true;
    canCount = false;
    world.StepSeconds(15.0, kFrame);
    EXPECT_TRUE(requested.empty());

    canCount = true;
    game::PlayerAFKParameters off;
    off.enabled = false;
    Initialize(off);
    // Switching the feature off deactivates the manager's own object, even though both permissions
    // are granted again by now.
    EXPECT_FALSE(afk->gameObject()->activeSelf());
    world.StepSeconds(15.0, kFrame);
    EXPECT_TRUE(requested.empty());
}

}  // namespace
