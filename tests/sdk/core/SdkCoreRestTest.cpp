/*
 * Checks small parts of the SDK core in an engine test world: the banner-trimmed safe area,
 * asynchronous file reads, the play clock, the attribution milestones and the cause given for a
 * failed request. Each test makes its world first, since the prefs, banner heights and `Current()`
 * objects it goes on to use are reached through statics rather than through the world variable.
 * Stored values are written before the object that loads them is first used, so a test can start
 * from an earlier run's totals. AttributionCapture stands in for an attribution service and keeps
 * what was sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "eng/app/Application.h"
#include "eng/prefs/Prefs.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/BannerSafeAreaHelper.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "sdk/core/analytics/AnalyticsRecord.h"
#include "sdk/core/analytics/AttributionEventCounter.h"
#include "sdk/core/analytics/GameplayClock.h"
#include "sdk/core/http/HttpRequestBuilder.h"
#include "sdk/core/http/HttpRequestExecutionException.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/support/SdkTestSupport.h"

namespace {

TEST(BannerSafeAreaHelperTest, BannersOnScreenTrimTheSafeAreaOnceTheSdkIsInitialised) {
    eng::testing::World world;
    const eng::Rect area = eng::Screen::safeArea();
    // The heights are set before initialisation, so the untrimmed area read next comes from the
    // SDK's state and not from a lack of banners.
    sdk::DisplayedBanners::Current().bottomHeight = 150;
    sdk::DisplayedBanners::Current().topHeight = 100;
    const eng::Rect before = sdk::BannerSafeAreaHelper::GetBannerAdjustedSafeArea();
    EXPECT_EQ(before.yMin(), area.yMin()) << "the plain safe area until the SDK is initialised";
    EXPECT_EQ(before.yMax(), area.yMax());

    auto& status = sdk::QuorlVantle::Bridge().Status();
    // With the count at one, a single run of the completion callback completes the initialisation.
    status.SetComponentsToInitialize(1);
    status.CompletionCallback()();
    world.StepFrame(0);
    ASSERT_TRUE(sdk::QuorlVantle::Bridge().IsInitialized());
    const eng::Rect trimmed = sdk::BannerSafeAreaHelper::GetBannerAdjustedSafeArea();
    // The bottom banner raises yMin and the top one lowers yMax, so the area loses 150 + 100 = 250
    // of its height and none of its width.
    EXPECT_EQ(trimmed.yMin(), area.yMin() + 150);
    EXPECT_EQ(trimmed.yMax(), area.yMax() - 100);
    EXPECT_EQ(trimmed.width, area.width);

    // The top banner's 100 still applies, so plain subtraction would give a negative height; the
    // result has to stop at 0.
    sdk::DisplayedBanners::Current().bottomHeight = 5000;  // taller than the screen
    const eng::Rect empty = sdk::BannerSafeAreaHelper::GetBannerAdjustedSafeArea();
    EXPECT_EQ(empty.height, 0);
}

TEST(DefaultFileSystemAsync, ReadsOnAWorkerAndCompletesOnTheMainThread) {
    eng::testing::TempDir save;
    eng::testing::World world(sdktest::OnlineSettings(save.path()));
    sdk::DefaultFileSystem files;
    // Written before either read starts, so only the second path is absent.
    files.WriteText(sdk::TargetDirectory::Persistent, "notes/a.txt", "hello", false);
    eng::Task<std::string> present = files.ReadTextAsync(sdk::TargetDirectory::Persistent, "notes/a.txt");
    eng::Task<std::string> absent = files.ReadTextAsync(sdk::TargetDirectory::Persistent, "notes/none.txt");
    // The reads run on the world's workers: frames of no time pass until their results are posted back, as
    // sdktest::Settle waits for real requests.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline is in real time, because the workers do not follow the world's clock; a read
    // that never ends then fails the assertion below instead of hanging the run.
    while (!(present.IsCompleted() && absent.IsCompleted()) && std::chrono::steady_clock::now() < deadline) {
        world.StepFrame(0);
        std::this_thread::yield();
    }
    ASSERT_TRUE(present.IsCompleted() && absent.IsCompleted());
    EXPECT_EQ(present.Result(), "hello");
    // The worker's failure is kept in the task and comes out of Result() here, on the calling
    // thread.
    try {
        (void)absent.Result();
        ADD_FAILURE() << "an absent file fails the read";
    } catch (const sdk::FileSystemError& e) {
        EXPECT_TRUE(e.NotFound());
    }
}

// Calls back from within Initialize, so no test has to wait for it, and keeps event names in the
// order sent, without their parameters.
struct AttributionCapture : sdk::analytics::IAttributionService {
    void Initialize(std::function<void()> initialized) override { initialized(); }
    void TrackAttributionEvent(const std::string& eventName, const eng::Json&) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

// The app's pause, focus and quit reach the play clock: the total is stored for the next run, and time in the
// background (however the app got there, paused and out of focus at once) is not play.
TEST(GameplayClockTest, PauseFocusAndQuitStoreThePlayTimeWithoutTheBackground) {
    eng::testing::World world;
    using Clock = sdk::analytics::GameplayClock;
    // Must precede Install, so that the clock starts from 100: the 10 seconds played next make
    // 110.
    eng::Prefs::SetString(Clock::StoredKey, "100");
    sdk::QuorlSdkRuntime::Install(world);
    const auto stored = [] { return eng::Prefs::GetString(Clock::StoredKey); };

    sdktest::Advance(world, 10.0);
    world.SetPaused(true);
    EXPECT_EQ(stored(), "110");
    sdktest::Advance(world, 30.0);
    world.SetFocused(false);
    EXPECT_EQ(stored(), "110") << "out of focus while paused: one absence";
    EXPECT_EQ(Clock::Current().GetTotalGameplaySeconds(), 110) << "the clock stands while away";
    sdktest::Advance(world, 30.0);
    world.SetPaused(false);
    world.SetFocused(true);
    EXPECT_EQ(Clock::Current().GetTotalGameplaySeconds(), 110);

    // Play resumes from 110 after 60 seconds away, so these 5 seconds make the 115 expected at
    // quit. Were the extra focus call to restart the running span, 110 would be stored.
    sdktest::Advance(world, 5.0);
    world.SetFocused(true);  // a return without an absence drops nothing
    world.Quit();
    EXPECT_EQ(stored(), "115");
}

TEST(AnalyticsLevelCompleted, AdvancesTheLevelMilestonesAndStampsStartsInGameplaySeconds) {
    eng::testing::World world;
    eng::Prefs::SetString(sdk::analytics::GameplayClock::StoredKey, "100");
    auto capture = std::make_shared<AttributionCapture>();
    sdk::QuorlVantle::Bridge().AddAttributionService(capture);
    // Made before time advances, so the next 2 seconds count on top of the stored 100 and the
    // level starts at 102.
    sdk::analytics::GameplayClock::Current();  // made as the SDK starts

    sdktest::Advance(world, 2.0);
    sdk::Analytics::LevelStarted(5);
    const auto* history = sdk::analytics::AnalyticsRecord::Current().History(5);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->startTime, 102) << "the seconds played before this run count";

    // Takes no level number: it completes the one last started.
    sdk::Analytics::LevelCompleted();
    using Counter = sdk::analytics::AttributionEventCounter;
    EXPECT_EQ(Counter::Current().Count(Counter::Type::LevelAchieved), 5);
    // The counts are stored joined by bars, with the level milestone in fifth place.
    EXPECT_EQ(eng::Prefs::GetString(Counter::StoredKey), "0|0|0|0|5");
    EXPECT_EQ(capture->events, std::vector<std::string>{"Level_achieved_5"});

    sdk::Analytics::LevelStarted(3);
    sdk::Analytics::LevelCompleted();
    EXPECT_EQ(Counter::Current().Count(Counter::Type::LevelAchieved), 5) << "a lower level changes nothing";
    // Level 12 lies past milestone 10, so 10 is sent and not 12; milestone 5 was already counted
    // and is not sent again.
    sdk::Analytics::LevelStarted(12);
    sdk::Analytics::LevelCompleted();
    EXPECT_EQ(capture->events, (std::vector<std::string>{"Level_achieved_5", "Level_achieved_10"}))
        << "every milestone passed on the way is sent";
    EXPECT_THROW(Counter::Current().IncrementValue(Counter::Type::Retention), std::invalid_argument);
}

TEST(AttributionEventCounterLoad, ABrokenStoredPartCountsZero) {
    eng::testing::World world;
    // The unreadable second part must not spoil the third, and the level milestone's fifth part is
    // missing altogether, which also counts as zero.
    eng::Prefs::SetString(sdk::analytics::AttributionEventCounter::StoredKey, "2|x|7");
    using Counter = sdk::analytics::AttributionEventCounter;
    EXPECT_EQ(Counter::Current().Count(Counter::Type::Retention), 2);
    EXPECT_EQ(Counter::Current().Count(Counter::Type::RvWatched), 0);
    EXPECT_EQ(Counter::Current().Count(Counter::Type::IsWatched), 7);
    EXPECT_EQ(Counter::Current().Count(Counter::Type::LevelAchieved), 0);
}

TEST(HttpRequestTransportErrors, AnyTransportFailureIsAConnectionError) {
    eng::testing::World world(sdktest::OnlineSettings());
    // A scheme the HTTP client has no support for: a transport failure of its own kind, with no network used.
    sdk::HttpRequest request = sdk::HttpRequestBuilder::Post("quorlnope://127.0.0.1/x").SetRetries(0).Build();
    eng::Task<sdk::HttpResponse> task = request.ExecuteAsync();
    ASSERT_TRUE(sdktest::AdvanceUntil(
        world, [&] { return task.IsCompleted(); }, 5));
    try {
        (void)task.Result();
        ADD_FAILURE() << "the request cannot succeed";
    } catch (const sdk::HttpRequestExecutionException& e) {
        EXPECT_EQ(e.Cause(), sdk::HttpRequestFailureCause::ConnectionError) << e.what();
        // No answer ever came, so there is no HTTP status to report.
        EXPECT_EQ(e.StatusCode(), 0);
    }
}

}  // namespace
