/*
 * Drives the SDK's start-up frame by frame in a simulated world, with a scripted server in place
 * of the live-ops endpoint, and checks when the SDK is ready, what it sends and which values it
 * serves. A typical test writes a default answer to a temporary data folder, builds the world,
 * scripts the server, adds its subscribers and then calls StartSdk. After that, Advance and
 * AdvanceUntil move the world's clock. The bridge, the configuration store and the event lists are
 * reached through static accessors, so the tests use them while a World is alive. What one run
 * leaves in the save folder is what the next run starts from.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/DeviceIdentity.h"
#include "sdk/core/Events.h"
#include "sdk/core/Guid.h"
#include "sdk/core/Identifiers.h"
#include "sdk/core/analytics/IAttributionService.h"
#include "sdk/support/SdkRun.h"
#include "sdk/variables/Config.h"

namespace {

using sdktest::LiveOpsServer;
namespace fs = std::filesystem;

// The two flags can turn true at different times. In the offline start below, the store is ready
// after 7.75 s while the bridge still waits for the network, so waiting for one flag alone could
// return too early.
bool SdkReady() { return sdk::QuorlVantle::Bridge().IsInitialized() && Orbane::Config::Initialized(); }

// The fallback of 30.0 differs from the 33.0, 45.0 and 50.0 that the answers carry, so a reading
// of 30.0 would mean that no answer had been applied.
double Pressure() { return Orbane::Config::PexoDatabase().Doubles.GetOrCreate("IS_PRESSURE", 30.0); }

TEST(SdkStartup, OnlineStartFetchesOnceCachesTheAnswerAndSendsItsHashNextRun) {
    // Both folders are declared outside the two blocks, so they outlive the first world and hand
    // its cache and ids to the second.
    eng::testing::TempDir save, data;
    sdktest::WriteData(data.path(), sdktest::DefaultAnswer("default-7", {{"IS_PRESSURE", 33.0}}));
    // The default answer says 33.0 and this one 45.0, so the value read later tells which of the
    // two is in force.
    const std::string serverAnswer =
        LiveOpsServer::ConfigAnswer("h-server", {{"IS_PRESSURE", 45.0}, {"CITY_BUILDER", true}});
    std::string advertisingId;
    {
        // The block is one run of the game: the world and the server end at its closing brace, and
        // the second block starts with the same folders.
        eng::testing::World world(sdktest::OnlineSettings(save.path(), data.path()));
        LiveOpsServer server;
        server.Script({{.status = 200, .contentType = "application/json", .body = serverAnswer}});
        int raised = 0;
        std::thread::id raisedOn;
        // The subscription comes before StartSdk, so an event raised in the first frames is
        // counted too.
        sdk::Events::onInitialized().Add([&] {
            ++raised;
            raisedOn = std::this_thread::get_id();
        });
        sdktest::StartSdk(world, server.Url());
        ASSERT_TRUE(sdktest::AdvanceUntil(world, SdkReady, 5.0, &server)) << "the splash would wait in vain";
        // This is the world's clock, which starts at zero and moves with the frames, so a slow
        // test machine does not upset the limit.
        EXPECT_LT(world.Time().realtime, 0.1) << "a prompt endpoint lets the splash end at once";

        ASSERT_EQ(server.RequestCount(), 1u);
        const LiveOpsServer::Received request = server.Requests()[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/api/v2/config");
        EXPECT_NE(request.contentType.find("json"), std::string::npos);
        advertisingId = sdk::DeviceIdentity::AdvertisingId();
        // The body is compared as a whole, so an extra or missing field fails as surely as a wrong
        // value. With no cache yet, "ch" carries the default answer's hash; "attrs" is an empty
        // object and "env" an explicit null, and neither may be left out.
        const eng::Json expectedBody{
            {"ua", "ANDROID"},
            {"av", std::string(eng::testing::kTestVersion)},
            {"sv", "1.0.0"},
            {"ti", "test-token-5f1e"},
            {"dbg", "eyJmb3JjZV9jb25maWdfcmVmcmVzaCI6ZmFsc2UsInNob3dfdmFsaWRhdGlvbl9kZXRhaWxzIjpmYWxzZX0="},
            {"ch", "default-7"},
            {"di", advertisingId},
            {"attrs", eng::Json::object()},
            {"env", nullptr}};
        EXPECT_EQ(request.body, expectedBody) << request.body.dump();
        // The expected body takes the id from the SDK itself and would also match an empty one;
        // this check rules that out.
        EXPECT_NE(advertisingId, sdk::Guid::Empty);

        EXPECT_EQ(Pressure(), 45.0);
        // The fallback is false and the server's value true, so a true result shows that the
        // fetched answer reached the boolean store as well.
        EXPECT_TRUE(Orbane::Config::PexoDatabase().Booleans.GetOrCreate("CITY_BUILDER", false).Value());
        EXPECT_EQ(raised, 1);
        // The test's own thread steps the frames and so counts as the main thread.
        EXPECT_EQ(raisedOn, std::this_thread::get_id());

        // The second block relies on this file: its hash goes out with the next request and its
        // values serve until the answer lands.
        const auto cache = eng::ParseJson(sdktest::ReadFile(save.path() / "verdex" / "remote-config-cache.json"));
        ASSERT_TRUE(cache);
        EXPECT_EQ((*cache)["ConfigHash"], "h-server");
        EXPECT_EQ((*cache)["Config"]["IS_PRESSURE"], 45.0);

        // Secrets stay out of what the run shows.
        for (const auto& record : world.Trace().Captured()) {
            // Dumping the whole record searches every field at any depth, not just the message.
            const std::string text = record.dump();
            EXPECT_EQ(text.find("test-token-5f1e"), std::string::npos) << text;
            EXPECT_EQ(text.find(advertisingId), std::string::npos) << text;
            EXPECT_EQ(text.find(sdk::Identifiers::QuorlGamesId()), std::string::npos) << text;
        }

        // A late subscriber to the store's initialisation hears it once, after its add has returned.
        int late = 0;
        Orbane::Config::AddOnInitialized([&] { ++late; });
        EXPECT_EQ(late, 0);
        sdktest::Advance(world, 0.1);
        EXPECT_EQ(late, 1);
    }
    {
        eng::testing::World world(sdktest::OnlineSettings(save.path(), data.path()));
        LiveOpsServer server;
        // The server holds this answer back until Release, which opens a window where the cached
        // values can be seen on their own.
        server.Script({{.status = 200,
                        .contentType = "application/json",
                        .body = serverAnswer,
                        .hold = false,
                        .holdUntilRelease = true}});
        sdktest::StartSdk(world, server.Url());
        // A fixed advance is used because SdkReady cannot turn true while the answer is held.
        sdktest::Advance(world, 0.1, &server);
        ASSERT_EQ(server.RequestCount(), 1u);
        // The cached answer takes precedence over the default one, so the hash is now "h-server"
        // and no longer "default-7".
        EXPECT_EQ(server.Requests()[0].body["ch"], "h-server");
        EXPECT_EQ(server.Requests()[0].body["di"], advertisingId) << "the advertising id is the device's, kept";
        EXPECT_EQ(Pressure(), 45.0) << "the cached answer serves before the fetch lands";
        // Values can be read before the store reports itself initialised; that flag waits for the
        // fetch to finish.
        EXPECT_FALSE(Orbane::Config::Initialized());
        server.Release();
        EXPECT_TRUE(sdktest::AdvanceUntil(world, SdkReady, 1.0, &server));
    }
}

TEST(SdkStartup, OfflineStartServesTheDefaultAnswerAndReportsOnceOnline) {
    eng::testing::TempDir data;
    sdktest::WriteData(data.path(), sdktest::DefaultAnswer("default-7", {{"IS_PRESSURE", 33.0}}));
    eng::WorldSettings settings = sdktest::OnlineSettings({}, data.path());
    settings.internetReachable = false;
    eng::testing::World world(settings);
    int raised = 0;
    sdk::Events::onInitialized().Add([&] { ++raised; });
    // The .invalid top-level domain is reserved and does not resolve, so a request let through by
    // mistake could not reach a real host.
    sdktest::StartSdk(world, "https://liveops.invalid");

    // Three attempts fail at once, 3.25 s and 4.5 s apart; the store waits for the last.
    ASSERT_TRUE(sdktest::AdvanceUntil(
        world, [] { return Orbane::Config::Initialized(); }, 20.0));
    // The first attempt is made at time zero, so the last comes at 3.25 + 4.5 = 7.75 s. Two frames
    // of tolerance cover waits that end between frames.
    EXPECT_NEAR(world.Time().realtime, 7.75, 2 * sdktest::kFrame);
    EXPECT_EQ(Pressure(), 33.0);
    // The three failures add up to one warning; the single attempts show at Trace level.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Failed to fetch config due to network error: Network request failed: The network is not "
                              "reachable."),
              1);
    // Each attempt is logged, then fails as a connection error.
    const std::string request = "HTTP request to https://liveops.invalid/api/v2/config";
    for (const char* attempt : {". Attempt 1 of 3", ". Attempt 2 of 3", ". Attempt 3 of 3"})
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, request + attempt), 1) << attempt;
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, request + " failed. sdk::HttpTransportException.ConnectionError"),
              3);

    // Thirty seconds is far beyond the 5 s grace period tested below, so a grace period that had
    // started would have ended by now.
    sdktest::Advance(world, 30.0);
    EXPECT_FALSE(sdk::QuorlVantle::Bridge().IsInitialized()) << "offline, the grace period never starts";
    EXPECT_EQ(raised, 0);

    world.SetInternetReachable(true);
    const double online = world.Time().realtime;
    ASSERT_TRUE(sdktest::AdvanceUntil(
        world, [] { return sdk::QuorlVantle::Bridge().IsInitialized(); }, 10.0));
    // In the worst case the network returns just after a poll: the next one comes 3 s later, and
    // one more frame may pass before the result is seen.
    EXPECT_LE(world.Time().realtime - online, 3.0 + sdktest::kFrame) << "the reachability poll runs every 3 s";
    // Ten seconds let the grace period run out after the SDK is initialised, so a second raise
    // would be counted.
    sdktest::Advance(world, 10.0);
    EXPECT_EQ(raised, 1) << "the grace period that follows finds the SDK initialised";
}

// An attribution back end that reports from its own thread, or never.
class SlowAttribution : public sdk::analytics::IAttributionService {
public:
    explicit SlowAttribution(bool reports) : reports_(reports) {}
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // first. In the silent case it was never started and there is nothing to join.
    ~SlowAttribution() override {
        if (thread_.joinable()) thread_.join();
    }
    // The callback is copied into the thread and so outlives this call. Without reports it is
    // dropped uncalled, which leaves the grace period to finish the start. With reports, a second
    // call would assign to a joinable thread and end the program, so Initialize may run once per
    // object.
    void Initialize(std::function<void()> initialized) override {
        if (reports_) thread_ = std::thread([initialized] { initialized(); });
    }

private:
    bool reports_;
    std::thread thread_;
};

TEST(SdkStartup, InitialisedIsRaisedOnceOnTheMainThreadByAReportOrTheGracePeriod) {
    struct Case {
        bool reports;
        double at;  // when onInitialized comes, in seconds after start
        // One when the grace period had to force completion, zero when the report came in time.
        int forcedWarnings;
    };
    for (const Case c : {Case{true, 0.0, 0}, Case{false, 5.0, 1}}) {
        eng::testing::TempDir data;
        sdktest::WriteData(data.path(), "");
        eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
        LiveOpsServer server;
        server.Script(
            {{.status = 200, .contentType = "application/json", .body = LiveOpsServer::ConfigAnswer("h", {})}});
        auto attribution = std::make_shared<SlowAttribution>(c.reports);
        // The service has to be known before StartSdk to be waited for. It brings the total to
        // two, hence "Initialized: 1 Total: 2" when it stays silent.
        sdk::QuorlVantle::Bridge().AddAttributionService(attribution);
        int raised = 0;
        bool onMain = true;
        const auto mainThread = std::this_thread::get_id();
        sdk::Events::onInitialized().Add([&] {
            ++raised;
            onMain = onMain && std::this_thread::get_id() == mainThread;
        });
        sdktest::StartSdk(world, server.Url());
        // A report from another thread lands on the main thread in a later frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The reporting thread runs in real time while the world's clock is stepped by hand.
        // Frames of zero length let the report land without moving that clock, so the event can
        // still be timed at 0.0. The real-time deadline keeps a lost report from hanging the test.
        while (c.reports && raised == 0 && std::chrono::steady_clock::now() < deadline) {
            sdktest::Settle(world, &server);
            world.StepFrame(0);
        }
        ASSERT_TRUE(sdktest::AdvanceUntil(
            world, [] { return sdk::QuorlVantle::Bridge().IsInitialized(); }, 10.0, &server));
        EXPECT_NEAR(world.Time().realtime, c.at, 2 * sdktest::kFrame) << c.reports;
        // Six more seconds pass the 5 s grace period, so a raise or warning that followed an
        // earlier report would show up in the counts below.
        sdktest::Advance(world, 6.0, &server);
        EXPECT_EQ(raised, 1) << c.reports;
        EXPECT_TRUE(onMain) << c.reports;
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                                  "[InitializationStatus] Forcing initialization completed after grace period. "
                                  "Initialized: 1 Total: 2"),
                  c.forcedWarnings)
            << c.reports;
    }
}

TEST(SdkStartup, ACorruptCacheIsLoggedAndTheDefaultAnswerServesUntilTheFetchRewritesIt) {
    struct Case {
        const char* name;
        std::string cache;
    };
    // The first text stops where the value of "Config" should begin and is not valid JSON. The
    // second has balanced brackets and is refused for its depth alone.
    const Case cases[] = {
        {"cut short", "{\"ConfigHash\": \"h-old\", \"Config\": "},
        // Nested deeper than any copy of it could recurse: refused at the read, so every later start survives.
        {"nested 100,000 deep", "{\"ConfigHash\": \"h-old\", \"Config\": {\"K\": " + std::string(100000, '[') +
                                    std::string(100000, ']') + "}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::TempDir save, data;
        sdktest::WriteData(data.path(), sdktest::DefaultAnswer("default-7", {{"IS_PRESSURE", 33.0}}));
        // The broken file is in place before the world exists, so the start finds it like a cache
        // left by an earlier run.
        sdktest::WriteFile(save.path() / "verdex" / "remote-config-cache.json", c.cache);
        eng::testing::World world(sdktest::OnlineSettings(save.path(), data.path()));
        LiveOpsServer server;
        // The answer is held so that the default values can be checked before the fetch replaces
        // them.
        server.Script({{.status = 200,
                        .contentType = "application/json",
                        .body = LiveOpsServer::ConfigAnswer("h-new", {{"IS_PRESSURE", 50.0}}),
                        .hold = false,
                        .holdUntilRelease = true}});
        sdktest::StartSdk(world, server.Url());
        sdktest::Advance(world, 0.1, &server);
        EXPECT_EQ(
            sdktest::CountLogsStartingWith(world, eng::LogLevel::Error, "Failed to deserialize VerdexConfig cache. "),
            1);
        EXPECT_EQ(Pressure(), 33.0);
        ASSERT_EQ(server.RequestCount(), 1u);
        // The hash "h-old" is still legible in the broken text, yet nothing of that text is used:
        // the request names the default answer.
        EXPECT_EQ(server.Requests()[0].body["ch"], "default-7");
        server.Release();
        ASSERT_TRUE(sdktest::AdvanceUntil(world, SdkReady, 1.0, &server));
        EXPECT_EQ(Pressure(), 50.0);
        const auto cache = eng::ParseJson(sdktest::ReadFile(save.path() / "verdex" / "remote-config-cache.json"));
        ASSERT_TRUE(cache);
        // The fetch replaces the broken file, so the next start finds a cache it can read.
        EXPECT_EQ((*cache)["ConfigHash"], "h-new");
    }
}

TEST(SdkStartup, AMatchingEventBurstAsksForOneRefreshFiveSecondsAfterTheLast) {
    eng::testing::TempDir data;
    sdktest::WriteData(data.path(), "");
    eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
    LiveOpsServer server;
    // The answer itself names the events that ask for a refresh.
    const eng::Json segmentation{{"segment_names", {"s1"}},
                                 {"segment_bit_array", "01"},
                                 {"segmentation_event_names", {"progression_event:level_completed", "a:b:c"}}};
    server.Script({{.status = 200,
                    .contentType = "application/json",
                    .body = LiveOpsServer::ConfigAnswer("h1", {{"X", 1}}, segmentation)}});
    sdktest::StartSdk(world, server.Url());
    ASSERT_TRUE(sdktest::AdvanceUntil(world, SdkReady, 1.0, &server));
    ASSERT_EQ(server.RequestCount(), 1u);

    for (int i = 0; i < 5; ++i) {
        sdk::Analytics::LevelStarted(3);  // not named by the segmentation
        sdk::Analytics::LevelCompleted();
        sdk::Analytics::DesignEvent("a:b:c");
        // The last round does not advance, so the clock stays at the last event. The rounds fall
        // at 0, 1, 2, 3 and 4 s, which puts the refresh at 9 s; a wait counted from the first
        // event would have ended at 5 s.
        if (i < 4) sdktest::Advance(world, 1.0, &server);
    }
    // Stopping one frame short and then stepping that frame checks both sides of the five seconds.
    sdktest::Advance(world, 5.0 - sdktest::kFrame, &server);
    EXPECT_EQ(server.RequestCount(), 1u) << "the wait restarts with every matching event";
    sdktest::Advance(world, sdktest::kFrame, &server);
    EXPECT_EQ(server.RequestCount(), 2u);
    // The burst held ten matching events; the extra time shows that none of them left a further
    // request behind.
    sdktest::Advance(world, 20.0, &server);
    EXPECT_EQ(server.RequestCount(), 2u);
}

eng::Task<void> OpensAfterTwoSeconds() { co_await eng::Delay{2.0}; }
// The throw comes after a delay, so it leaves a gate that is already running and not the call that
// starts it.
eng::Task<void> Fails() {
    co_await eng::Delay{0.5};
    throw std::runtime_error("gate broke");
}

TEST(SdkStartup, TheSecondPhaseWaitsForEveryPreInitializationGateAndSkipsAFailingOne) {
    eng::testing::TempDir data;
    sdktest::WriteData(data.path(), "");
    eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
    LiveOpsServer server;
    server.Script({{.status = 200, .contentType = "application/json", .body = LiveOpsServer::ConfigAnswer("h", {})}});
    // The failing gate is added first, so the slow one shows that the list goes on after an
    // exception.
    sdk::QuorlVantle::Bridge().AddPreInitializationGate("failing", &Fails);
    sdk::QuorlVantle::Bridge().AddPreInitializationGate("slow", &OpensAfterTwoSeconds);
    sdktest::StartSdk(world, server.Url());
    sdktest::Advance(world, 2.4, &server);
    EXPECT_FALSE(sdk::QuorlVantle::Bridge().IsPreInitializationCompleted());
    EXPECT_EQ(server.RequestCount(), 0u) << "the store starts only after the first phase";
    ASSERT_TRUE(sdktest::AdvanceUntil(world, SdkReady, 1.0, &server));
    // The gates run one after the other and their delays add up: 0.5 s until the first throws,
    // then 2.0 s for the second. Side by side they would be done at 2.0 s, and the check at 2.4 s
    // would fail.
    EXPECT_NEAR(world.Time().realtime, 2.5, 2 * sdktest::kFrame);
    EXPECT_TRUE(world.Log().ContainsFragment("gate broke"));
}

TEST(SdkStartup, UserAttributesGoOutInBatchesAMinuteApart) {
    eng::testing::TempDir data;
    sdktest::WriteData(data.path(), "");
    eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
    LiveOpsServer server;
    server.Script({{.status = 200, .contentType = "application/json", .body = LiveOpsServer::ConfigAnswer("h", {})}});
    sdktest::StartSdk(world, server.Url());
    ASSERT_TRUE(sdktest::AdvanceUntil(world, SdkReady, 1.0, &server));
    auto& bridge = sdk::QuorlVantle::Bridge();
    bridge.SetUserAttribute("tier", "a");
    // Nothing has been sent yet, so this call merges into the waiting batch: "tier" goes from a to
    // b and "age" joins it.
    bridge.SetUserAttributes({{"tier", "b"}, {"age", 3}});
    sdktest::Advance(world, 0.03, &server);
    ASSERT_EQ(server.RequestCount(), 2u) << "the first batch goes 20 ms after it was scheduled";
    EXPECT_EQ(server.Requests()[1].body["attrs"], (eng::Json{{"tier", "b"}, {"age", 3}}));

    bridge.SetUserAttribute("tier", "c");
    // About 0.01 s has passed since the first batch left at 0.02 s, so this stops near 59.91 s
    // after that send and the next step ends near 60.11 s, on either side of the minute.
    sdktest::Advance(world, 59.9, &server);
    EXPECT_EQ(server.RequestCount(), 2u);
    sdktest::Advance(world, 0.2, &server);
    ASSERT_EQ(server.RequestCount(), 3u) << "later batches wait a minute after the previous send";
    // "age" is absent because a batch holds what was set since the previous send, not the full
    // set.
    EXPECT_EQ(server.Requests()[2].body["attrs"], (eng::Json{{"tier", "c"}}));
}

TEST(SdkStartup, ThePlayerIdIsMadeOnceAndKeptInTheSaveFolder) {
    eng::testing::TempDir save;
    std::string first;
    {
        eng::testing::World world(sdktest::OnlineSettings(save.path()));
        // Before Initialize the id reads as the empty Guid, so code that needs the real id must
        // run after it.
        EXPECT_EQ(sdk::Identifiers::QuorlGamesId(), sdk::Guid::Empty);
        sdk::Identifiers::Initialize();
        first = sdk::Identifiers::QuorlGamesId();
        // A Guid in text form has 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(first.size(), 36u);
        EXPECT_NE(first, sdk::Guid::Empty);
        EXPECT_EQ(sdk::Identifiers::GetUserId(), sdk::DeviceIdentity::AdvertisingId()) << "tracking not yet refused";
        // With the switch on, the user id becomes the SDK's own id in place of the advertising id.
        sdk::Identifiers::SetReplacePlatformIds(true);
        EXPECT_EQ(sdk::Identifiers::GetUserId(), first);
    }
    // The first world is gone by now, so the shared save folder is what carries the id over.
    eng::testing::World world(sdktest::OnlineSettings(save.path()));
    sdk::Identifiers::Initialize();
    EXPECT_EQ(sdk::Identifiers::QuorlGamesId(), first);
    EXPECT_EQ(eng::Prefs::GetString(sdk::Identifiers::PlayerIdKey), first);
}

}  // namespace
