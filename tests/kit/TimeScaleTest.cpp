#include "kit/TimeScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "eng/core/Time.h"
#include "eng/testing/TestWorld.h"
#include "eng/trace/Trace.h"

namespace {

struct TimeScaleTest : ::testing::Test {
    eng::testing::World world;
    int Logs(const std::string& message) const { return world.CountLogs(eng::LogLevel::Trace, message); }
};

// Three freezers overlap, taken and released in every order: the game stays at 0 until the last release, and only
// then gets back the scale it had, once.
TEST_F(TimeScaleTest, OverlappingHoldsInEveryOrderFreezeUntilTheLastIsReleased) {
    const std::array<std::string, 3> owners{"AppPaused", "RewardedVideo", "NoConnectionPopup"};
    std::array<int, 3> holdOrder{0, 1, 2};
    int cases = 0;
    do {
        std::array<int, 3> releaseOrder{0, 1, 2};
        do {
            SCOPED_TRACE(testing::Message() << "hold " << holdOrder[0] << holdOrder[1] << holdOrder[2] << " release "
                                            << releaseOrder[0] << releaseOrder[1] << releaseOrder[2]);
            kit::TimeScale::Set(0.75f);
            for (int i : holdOrder) {
                kit::TimeScale::Hold(owners[i]);
                ASSERT_EQ(eng::Time::TimeScale(), 0.0f);
            }
            for (int n = 0; n < 3; ++n) {
                ASSERT_EQ(eng::Time::TimeScale(), 0.0f);
                kit::TimeScale::Release(owners[releaseOrder[n]]);
            }
            EXPECT_FALSE(kit::TimeScale::IsHeld());
            EXPECT_EQ(eng::Time::TimeScale(), 0.75f);
            ++cases;
        } while (std::next_permutation(releaseOrder.begin(), releaseOrder.end()));
    } while (std::next_permutation(holdOrder.begin(), holdOrder.end()));
    EXPECT_EQ(cases, 36);
    EXPECT_EQ(Logs("Saving time scale to 0.75"), 36);
    EXPECT_EQ(Logs("Restoring time scale to 0.75"), 36);
}

struct SetCase {
    const char* name;
    std::vector<float> setsWhileHeld;
    float expectedAfter;
};

// The game's own writes while it is held (slow motion ending, a debug key) wait for the freeze to end; none of
// them unfreezes it.
TEST_F(TimeScaleTest, TheGameSettingAScaleWhileHeldGetsItOnlyAfterTheLastRelease) {
    const SetCase cases[] = {
        {"no write", {}, 1.0f},
        {"slow motion ends", {1.0f}, 1.0f},
        {"a slow-down curve", {0.5f, 0.25f, 0.4f}, 0.4f},
        {"a debug pause", {0.0f}, 0.0f},
        {"a negative value", {-2.0f}, 0.0f},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        kit::TimeScale::Set(1);
        kit::TimeScale::Hold("RewardedVideo");
        kit::TimeScale::Hold("NoConnectionPopup");
        for (float scale : c.setsWhileHeld) {
            kit::TimeScale::Set(scale);
            world.StepFrame(0.1f);
            ASSERT_EQ(eng::Time::TimeScale(), 0.0f);
        }
        kit::TimeScale::Release("NoConnectionPopup");
        EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
        EXPECT_EQ(kit::TimeScale::Game(), c.expectedAfter);
        kit::TimeScale::Release("RewardedVideo");
        EXPECT_EQ(eng::Time::TimeScale(), c.expectedAfter);
    }
}

TEST_F(TimeScaleTest, ARepeatedHoldOrAReleaseWithoutHoldChangesNothing) {
    eng::Time::SetTimeScale(0.5f);  // written before any hold: that is what comes back
    kit::TimeScale::Release("AppPaused");
    EXPECT_EQ(eng::Time::TimeScale(), 0.5f);
    EXPECT_EQ(Logs("Restoring time scale to 0.5"), 0);

    kit::TimeScale::Hold("AppPaused");
    kit::TimeScale::Hold("AppPaused");
    EXPECT_TRUE(kit::TimeScale::IsHeldBy("AppPaused"));
    kit::TimeScale::Release("AppPaused");
    EXPECT_EQ(eng::Time::TimeScale(), 0.5f);  // one release ends the owner's hold
    kit::TimeScale::Release("AppPaused");
    EXPECT_EQ(eng::Time::TimeScale(), 0.5f);
    EXPECT_EQ(Logs("Saving time scale to 0.5"), 1);
    EXPECT_EQ(Logs("Restoring time scale to 0.5"), 1);

    // Only the changes of the hold set are traced.
    std::vector<std::string> ops;
    for (const auto& r : world.Trace().OfKind("timeScale"))
        ops.push_back(r["op"].get<std::string>() + " " + r["owner"].get<std::string>() + " " +
                      std::to_string(r["holds"].get<int>()) + " " + r["scale"].dump());
    EXPECT_EQ(ops, (std::vector<std::string>{"hold AppPaused 1 0.0", "release AppPaused 0 0.5"}));
}

}  // namespace
