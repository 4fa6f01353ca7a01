/*
 * Runs the splash scene frame by frame until the game scene takes over, then judges the run from
 * the world's trace of label texts and scene changes. The fixture turns that trace into times, so
 * a test can ask what the label showed at a given moment of the wait. Connectivity and timeout are
 * set before the first stepped frame. The last test builds its own world, where the splash has no
 * scene to go on to.
 */
#include "game/flow/SplashScreenLoader.h"

#include <gtest/gtest.h>

#include "scenes/SplashScene.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

struct Splash : support::GameSceneTest {
    /// Steps until the game scene is active; the frames that took.
    int RunUntilGameScene(int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.StepFrame(support::kFrame);
            if (world.ActiveScene()->name() == "Game") return frame;
        }
        return -1;
    }
    /// The label's text as it stood `seconds` after it first read `from`.
    std::string TextAfter(const std::string& from, double seconds) {
        // If `from` was never shown, TimeOf gives -1 and the cutoff becomes `seconds` - 1, so use
        // this only for a text known to be in the trace.
        const double start = TimeOf("text", "text", from);
        std::string shown;
        // Records are read in trace order and later matches overwrite earlier ones, leaving the
        // last text at or before the cutoff; 1e-6 absorbs rounding.
        for (const auto& r : world.Trace().OfKind("text"))
            if (r.value("object", std::string()) == "LoadingText" && r.value("time", 0.0) <= start + seconds + 1e-6)
                shown = r.value("text", std::string());
        return shown;
    }
    double TimeOf(const std::string& kind, const std::string& field, const std::string& value) {
        for (const auto& r : world.Trace().OfKind(kind))
            if (r.value(field, std::string()) == value) return r.value("time", -1.0);
        return -1;
    }
};

TEST_F(Splash, OfflineItLoadsWithoutWaitingForTheSdk) {
    world.LoadSceneNow(0);
    const int frames = RunUntilGameScene(60);

    EXPECT_EQ(world.Texts("LoadingText"),
              (std::vector<std::string>{"LOADING... 0%", "LOADING... 5%", "LOADING... 10%", "LOADING... 15%",
                                        "LOADING... 20%", "LOADING... 25%", "LOADING... 30%", "LOADING... 35%",
                                        "LOADING... 40%", "LOADING... 50%", "LOADING... 100%"}));
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 12);
    // The game scene starts in the frame after its activation.
    world.StepFrame(support::kFrame);
    EXPECT_EQ(Phases(), (std::vector<std::string>{"Init", "Menu"}));
}

TEST_F(Splash, OnlineItWaitsUpToTheTimeoutForAnSdkThatNeverComesUp) {
    world.SetInternetReachable(true);
    world.LoadSceneNow(0);
    ASSERT_GT(RunUntilGameScene(60 * 10), 0);

    const auto texts = world.Texts("LoadingText");
    const auto half = std::find(texts.begin(), texts.end(), "LOADING... 50%");
    ASSERT_NE(half, texts.end());
    std::vector<int> percents;
    // "LOADING... " is 11 characters long, so "LOADING... 75%" leaves "75%", and stoi stops at the
    // percent sign.
    for (auto it = half; it != texts.end(); ++it) percents.push_back(std::stoi(it->substr(11)));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);

    const double waitStart = TimeOf("text", "text", "LOADING... 50%");
    // Halfway through the five-second wait the label is halfway from 50 to 100.
    EXPECT_EQ(TextAfter("LOADING... 50%", 2.5), "LOADING... 75%");
    const double activated = TimeOf("scene", "name", "Game");
    EXPECT_GE(activated - waitStart, 5.0 - 1e-6);
    EXPECT_LE(activated - waitStart, 5.0 + 3 * support::kFrame);
}

TEST_F(Splash, AZeroTimeoutDoesNotWait) {
    world.SetInternetReachable(true);
    world.LoadSceneNow(0);
    // The loader exists only once the scene is loaded, so the timeout is changed between the load
    // and the first frame.
    world.FindObjectOfType<game::SplashScreenLoader>()->timeout = 0;
    EXPECT_GT(RunUntilGameScene(12), 0);
}

TEST(SplashAlone, ASceneThatCannotLoadDoesNotHoldTheSplashForever) {
    eng::testing::World world;
    world.RegisterScene("Splash", scenes::BuildSplashScene);  // nothing to load after it
    world.LoadSceneNow(0);
    world.StepFrames(3);
    EXPECT_EQ(world.Texts("LoadingText").back(), "LOADING... 100%");
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Scene with build index 1 is not in the build list"), 1);
    EXPECT_EQ(world.ActiveScene()->name(), "Splash");
}

}  // namespace
}  // namespace gametest
