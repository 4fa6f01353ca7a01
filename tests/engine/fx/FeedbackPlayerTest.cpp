/*
 * Checks that a feedback player runs for its total duration in stepped time, and that plays and
 * stops which take effect reach both the world's trace and the player's own history.
 */
#include <gtest/gtest.h>

#include "eng/fx/FeedbackPlayer.h"
#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

TEST(FeedbackPlayerTest, PlaysAndStopsAreRecordedAndTracedWithTheObjectName) {
    eng::testing::World world;
    auto* player = world.CreateObject("correctPartFeedback")->AddComponent<eng::FeedbackPlayer>();
    player->totalDuration = 0.5f;
    player->PlayFeedbacks();
    EXPECT_TRUE(player->IsPlaying());
    world.StepSeconds(0.25, 0.05f);
    // At 0.25 s the restart moves the end from 0.5 s to 0.75 s, so the player still runs at 0.65 s
    // and is over at 0.85 s.
    player->PlayFeedbacks();  // restarts
    world.StepSeconds(0.4, 0.05f);
    EXPECT_TRUE(player->IsPlaying());
    world.StepSeconds(0.2, 0.05f);
    EXPECT_FALSE(player->IsPlaying());
    player->StopFeedbacks();  // already over: nothing to tell
    player->PlayFeedbacks();
    player->StopFeedbacks();
    EXPECT_EQ(player->PlayCount(), 3);

    const auto records = world.Trace().OfKind("feedback");
    // Three plays and one stop: neither running out nor the stop after it leaves a record.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["object"], "correctPartFeedback");
    EXPECT_EQ(records[0]["op"], "play");
    EXPECT_EQ(records[3]["op"], "stop");
    EXPECT_EQ(player->History().size(), 4u);

    // A hidden player plays nothing; hiding one ends its sequence.
    player->PlayFeedbacks();
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    player->PlayFeedbacks();
    EXPECT_EQ(player->PlayCount(), 4);
}

}  // namespace
}  // namespace enginetest
