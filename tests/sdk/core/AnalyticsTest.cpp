/*
 * Calls the static sdk::Analytics functions and compares the newest analytics record in the
 * world's trace with the full JSON expected. On the main thread the record is there when the call
 * returns, while an event from a worker waits for the next frame. Level progress is also kept in
 * the save folder, which one test shows by opening two worlds in turn on the same folder. The
 * other tests use a new world for each run or case, so records from earlier ones cannot be picked
 * up.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sdk/core/Analytics.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/AnalyticsRecord.h"
#include "sdk/core/analytics/EventCategory.h"
#include "sdk/support/SdkTestSupport.h"

namespace {

// Works on a copy of the last record and gives null if there is none. The frame and the time vary
// between runs and the kind was already used as the filter, so these are removed; what remains is
// compared whole, and an unexpected extra field makes a test fail.
eng::Json LastAnalytics(eng::World& world) {
    auto records = world.Trace().OfKind("analytics");
    if (records.empty()) return nullptr;
    eng::Json r = records.back();
    r.erase("frame");
    r.erase("time");
    r.erase("kind");
    return r;
}

TEST(Analytics, NamesAreWrittenInUnderscoreCase) {
    // A run of capitals counts as one word until the capital that starts a lower-case word, so
    // HTTPRequestID splits into HTTP, Request and ID. A digit does not start a new word, and text
    // already in this form is unchanged.
    const std::pair<const char*, const char*> cases[] = {{"RewardedAdSuggested", "rewarded_ad_suggested"},
                                                         {"Key1", "key1"},
                                                         {"ABTest", "ab_test"},
                                                         {"LevelStarted", "level_started"},
                                                         {"UserTriesToShowAnAd", "user_tries_to_show_an_ad"},
                                                         {"already_low", "already_low"},
                                                         {"HTTPRequestID", "http_request_id"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(sdk::analytics::UnderscoreCase(name), expected) << name;
}

TEST(Analytics, DesignEventsCarryTheirNameAndOnlyTheDimensionsGiven) {
    struct Case {
        sdk::DesignDimensions dimensions;
        eng::Json expected;
    };
    // An empty string is left out just like a missing value. Keys follow the position and do not
    // close up: with the second value missing, the third is still key3. The score 2.5 is exact in
    // a float, so it equals the JSON number.
    const Case cases[] = {
        {{}, eng::Json::object()},
        {{"level_3", "", std::nullopt}, {{"key1", "level_3"}}},
        {{"a", std::nullopt, "c", std::nullopt, "e", 2.5f},
         {{"key1", "a"}, {"key3", "c"}, {"key5", "e"}, {"score", 2.5}}},
    };
    for (const Case& c : cases) {
        eng::testing::World world;
        const auto id = sdk::Analytics::DesignEvent("Mission:Completed:BrkWall", c.dimensions);
        // 36 is the length of a GUID in its usual text form, 32 hex digits and 4 hyphens.
        EXPECT_EQ(id.value.size(), 36u);
        EXPECT_EQ(LastAnalytics(world), (eng::Json{{"event", "Mission:Completed:BrkWall"},
                                                   {"category", "design_event"},
                                                   {"event_name", "Mission:Completed:BrkWall"},
                                                   {"dimensions", c.expected}}));
    }
}

TEST(Analytics, LevelAttemptsCountUntilACompletionAndSurviveARestart) {
    // Lives outside the inner block so that the folder survives the first world. That world is
    // destroyed at the end of the block, and what the second one knows has to come from the saved
    // data.
    eng::testing::TempDir save;
    {
        eng::testing::World world(sdktest::OnlineSettings(save.path()));
        sdk::Analytics::LevelStarted(5);
        sdk::Analytics::LevelStarted(5);
        EXPECT_EQ(sdk::analytics::AnalyticsRecord::Current().History(5)->attempts, 2);
        EXPECT_EQ(LastAnalytics(world),
                  (eng::Json{{"event", "level_started"}, {"category", "progression_event"}, {"level_id", 5}}));
        // Takes no level, so the 5 in the record comes from the last LevelStarted. The percentage
        // was not given and is written as null, not left out.
        sdk::Analytics::LevelFailed("Before_EOL");
        EXPECT_EQ(LastAnalytics(world), (eng::Json{{"event", "level_failed"},
                                                   {"category", "progression_event"},
                                                   {"level_id", 5},
                                                   {"reason", "Before_EOL"},
                                                   {"percent_completed", nullptr}}));
        sdk::Analytics::LevelCompleted();
        EXPECT_EQ(LastAnalytics(world)["event"], "level_completed");
        EXPECT_EQ(LastAnalytics(world)["level_id"], 5);
    }
    eng::testing::World world(sdktest::OnlineSettings(save.path()));
    // No level has been started in this world yet, so the 5 was loaded from the save folder.
    EXPECT_EQ(sdk::Analytics::CurrentLevelId(), 5);
    sdk::Analytics::LevelStarted(5);
    // Two attempts were counted before the completion. Had the count simply gone on, this would be
    // 3.
    EXPECT_EQ(sdk::analytics::AnalyticsRecord::Current().History(5)->attempts, 1) << "a completed level starts over";
}

TEST(Analytics, APercentageOutOfRangeIsWarnedAboutAndSentUnchanged) {
    // The second number is the count of warnings expected. A missing percentage is not a range
    // error, and 1.5 and -0.1 must reach the record as they are, without clamping.
    const std::pair<std::optional<float>, int> cases[] = {{std::nullopt, 0}, {0.5f, 0}, {1.5f, 1}, {-0.1f, 1}};
    for (const auto& [percent, warnings] : cases) {
        eng::testing::World world;
        sdk::Analytics::LevelStarted(1);
        sdk::Analytics::LevelFailed("During_EOL", percent);
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                                  "percentCompleted value is out of range (0-1). Please correct this value."),
                  warnings);
        const eng::Json sent = LastAnalytics(world)["percent_completed"];
        if (percent)
            EXPECT_FLOAT_EQ(sent.get<float>(), *percent);
        else
            EXPECT_TRUE(sent.is_null());
    }
}

TEST(Analytics, AnEventTrackedOnAWorkerIsProcessedOnTheMainThread) {
    eng::testing::World world;
    // Needs no lock: the worker has been joined before the vector is read, and the handler is
    // expected to fill it on the main thread.
    std::vector<std::thread::id> seenOn;
    sdk::analytics::AnalyticsEventTracker::Current().EventTracked.Add(
        [&](const sdk::analytics::AnalyticsEvent&) { seenOn.push_back(std::this_thread::get_id()); });
    std::thread worker([] { sdk::Analytics::DesignEvent("Worker:Event"); });
    worker.join();
    EXPECT_TRUE(seenOn.empty()) << "nothing runs on the worker";
    // A step of zero time is enough to process the waiting event.
    world.StepFrame(0);
    ASSERT_EQ(seenOn.size(), 1u);
    EXPECT_EQ(seenOn[0], std::this_thread::get_id());
    EXPECT_EQ(LastAnalytics(world)["event"], "Worker:Event");
}

TEST(Analytics, AdAttemptsRememberOnlyInterstitialAndRewardedPlacements) {
    eng::testing::World world;
    // The banner comes last on purpose. It must still be recorded as an event, yet leave both
    // remembered placement names as the first two calls set them.
    sdk::Analytics::Ads().UserTriesToShowAnAd("EndLevel", "interstitial");
    sdk::Analytics::Ads().UserTriesToShowAnAd("Revive", "rewarded_video");
    sdk::Analytics::Ads().UserTriesToShowAnAd("Banner1", "banner");
    EXPECT_EQ(sdk::Analytics::Ads().LastInterstitialPlacementNameAttempt(), "EndLevel");
    EXPECT_EQ(sdk::Analytics::Ads().LastRewardedPlacementNameAttempt(), "Revive");
    // No impression was given and no level was started in this world, so both fields are present
    // as null.
    EXPECT_EQ(LastAnalytics(world), (eng::Json{{"event", "user_tries_to_show_an_ad"},
                                               {"category", "ad_event"},
                                               {"placement_name", "Banner1"},
                                               {"ad_type", "banner"},
                                               {"impression_id", nullptr},
                                               {"level_id", nullptr}}));
}

}  // namespace
