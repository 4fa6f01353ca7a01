/*
 * Runs the configuration service against a scripted server and checks what reaches the store, the
 * cache file, the log and the update events. A service test queues its answers with Script, then
 * Start lets initialisation use the first of them and Fetch asks for the next, advancing the world
 * until the task completes. Script therefore has to come before Start. The service is reached
 * through a static Instance and the store through static calls, so ServiceRun holds only the
 * world, the server and the event counters.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "sdk/support/SdkRun.h"
#include "sdk/variables/Config.h"
#include "sdk/variants/VerdexClient.h"
#include "sdk/variants/VerdexService.h"

namespace {

using sdktest::LiveOpsServer;
using Step = LiveOpsServer::Step;

Step Answer(const std::string& hash, const eng::Json& conf, const eng::Json& segmentation = nullptr) {
    return {.status = 200,
            .contentType = "application/json",
            .body = LiveOpsServer::ConfigAnswer(hash, conf, segmentation)};
}

// A world whose store is initialised against `server` (its first scripted answer), counting the service's events.
struct ServiceRun {
    explicit ServiceRun(const std::filesystem::path& save = {}) : world(sdktest::OnlineSettings(save, Data())) {}
    // The static directory is created once and shared by every run, so it outlives the worlds
    // whose settings point at it. WriteData still runs on each call.
    static std::filesystem::path Data() {
        static eng::testing::TempDir dir;
        sdktest::WriteData(dir.path(), "");
        return dir.path();
    }
    void Start() {
        // The address has to be in place before Initialize, which sends the first request.
        world.Service<sdk::LiveOpsSettings>().url = server.Url();
        Verdex::VerdexService& s = Verdex::VerdexService::Instance();
        // Handlers are added before Initialize so that the first answer is counted too. They
        // capture this, so the run must stay where it is while the service can raise events.
        s.ConfigUpdated.Add([this] { ++configUpdates; });
        s.SegmentationInfoUpdated.Add([this] { ++segmentationUpdates; });
        init = Orbane::Config::Initialize();
        // Only completion is checked, not success: initialisation also completes when its requests
        // are answered with 503.
        EXPECT_TRUE(sdktest::AdvanceUntil(
            world, [this] { return init.IsCompleted(); }, 30.0, &server));
    }
    // A failed fetch completes its task as well, so callers tell the outcome from the log, the
    // hash and IsSynchronized.
    void Fetch() {
        eng::Task<void> t = Orbane::Config::UpdateConfiguration();
        EXPECT_TRUE(sdktest::AdvanceUntil(
            world, [t] { return t.IsCompleted(); }, 30.0, &server));
    }
    std::optional<eng::Json> Cache(const std::filesystem::path& save) const {
        return eng::ParseJson(sdktest::ReadFile(save / "verdex" / "remote-config-cache.json"));
    }

    // Members are destroyed in reverse order, so the task and the server go before the world they
    // ran in.
    eng::testing::World world;
    LiveOpsServer server;
    eng::Task<void> init;
    int configUpdates = 0;
    int segmentationUpdates = 0;
};

TEST(VerdexService, TheConfigurationChangesOnlyWithItsHashAndTheSegmentationOnItsOwn) {
    eng::testing::TempDir save;
    ServiceRun run(save.path());
    const eng::Json segA{
        {"segment_names", {"a"}}, {"segment_bit_array", "1"}, {"segmentation_event_names", eng::Json::array()}};
    const eng::Json segB{
        {"segment_names", {"b"}}, {"segment_bit_array", "0"}, {"segmentation_event_names", eng::Json::array()}};
    // One answer per fetch: Start takes the first and the three Fetch calls take the rest in
    // order.
    run.server.Script({Answer("h1", {{"V", 1}}, segA),
                       Answer("h1", {{"V", 2}}, segB),
                       Answer("h2", eng::Json::object(), segB),
                       {.status = 200, .contentType = "application/json", .body = R"({"warnings": ["nothing new"]})"}});
    run.Start();
    // The reference is kept across the fetches, so the later checks also show that this same cell
    // receives the new value.
    auto& cell = Orbane::Config::PexoDatabase().Ints.GetOrCreate("V", 0);
    EXPECT_EQ(cell.Value(), 1);
    EXPECT_EQ(run.configUpdates, 1);
    EXPECT_EQ(run.segmentationUpdates, 1);

    run.Fetch();  // same hash, new values, new segmentation
    EXPECT_EQ(cell.Value(), 1) << "values under an unchanged hash are not taken over";
    EXPECT_EQ(run.configUpdates, 1);
    // The segmentation is compared separately, so it is taken over although the hash is still h1.
    EXPECT_EQ(run.segmentationUpdates, 2);
    EXPECT_EQ(Orbane::Config::SegmentationIdentifiers().PlayerSegmentsId, "0");

    run.Fetch();  // new hash, no parameters: the last answer's parameters come back under the new hash
    EXPECT_EQ(run.configUpdates, 2);
    EXPECT_EQ(Orbane::Config::LastConfigHash(), "h2");
    // The 2 comes from the second answer, whose values were held back while the hash stayed h1.
    // The h2 answer carries an empty object, so it supplies no value itself.
    EXPECT_EQ(cell.Value(), 2);
    auto cache = run.Cache(save.path());
    ASSERT_TRUE(cache);
    EXPECT_EQ((*cache)["ConfigHash"], "h2");
    EXPECT_EQ((*cache)["Config"]["V"], 2) << "the parameters kept are the last answer's";

    const std::string before = sdktest::ReadFile(save.path() / "verdex" / "remote-config-cache.json");
    run.Fetch();  // an answer without a configuration
    EXPECT_EQ(sdktest::ReadFile(save.path() / "verdex" / "remote-config-cache.json"), before);
    EXPECT_EQ(run.configUpdates, 2);
    // An answer with only warnings still counts as a successful fetch.
    EXPECT_TRUE(Verdex::VerdexService::Instance().IsSynchronized());
}

TEST(VerdexService, AnOlderAnswerArrivingAfterANewerOneIsDropped) {
    eng::testing::TempDir save;
    ServiceRun run(save.path());
    Step held = Answer("h-old", {{"V", 1}});
    held.holdUntilRelease = true;
    // Start consumes h0, the older update gets the held answer and the newer one gets h-new.
    run.server.Script({Answer("h0", {{"V", 0}}), held, Answer("h-new", {{"V", 2}})});
    run.Start();
    eng::Task<void> older = Orbane::Config::UpdateConfiguration();
    // Lets the first request reach the server before the second is made, so that each is paired
    // with its intended step.
    sdktest::Settle(run.world, &run.server);
    eng::Task<void> newer = Orbane::Config::UpdateConfiguration();
    ASSERT_TRUE(sdktest::AdvanceUntil(
        run.world, [&] { return newer.IsCompleted(); }, 1.0, &run.server));
    // Proves the overlap: the newer request has finished while the older one is still waiting.
    EXPECT_FALSE(older.IsCompleted());
    run.server.Release();
    ASSERT_TRUE(sdktest::AdvanceUntil(
        run.world, [&] { return older.IsCompleted(); }, 1.0, &run.server));

    // h-old was delivered last, yet the hash, the cell and the cache file all stay with h-new.
    EXPECT_EQ(Orbane::Config::LastConfigHash(), "h-new");
    EXPECT_EQ(Orbane::Config::PexoDatabase().Ints.GetOrCreate("V", -1).Value(), 2);
    auto cache = run.Cache(save.path());
    ASSERT_TRUE(cache);
    EXPECT_EQ((*cache)["ConfigHash"], "h-new");
}

// An answer nested far too deep to copy, by hand: building it as a value would recurse as deep.
struct DeepAnswer {
    static constexpr int kDepth = 100000;
    std::string prefix = R"({"warnings":[],"config":{"variant_ids":["v1"],"config_hash":"h2","conf":{"K":)";
    std::string Body() const { return prefix + std::string(kDepth, '[') + std::string(kDepth, ']') + "}}}"; }
    // The bracket that opens level 65: three objects hold "K".
    std::string Refusal() const {
        // The prefix length is the offset of the first bracket, which opens level 4 after the
        // three objects. Level 65 is 61 brackets further on, which is 64 - 3.
        const size_t offset = prefix.size() + eng::kMaxJsonDepth - 3;
        // The body is a single line, so the column is the zero-based offset plus one.
        return "JSON parse error at byte offset " + std::to_string(offset) + " (line 1, column " +
               std::to_string(offset + 1) + "): nesting deeper than 64";
    }
};

TEST(VerdexService, FailedFetchesAreLoggedByKindAndKeepTheLastConfiguration) {
    const DeepAnswer deep;
    struct Case {
        Step step;
        eng::LogLevel level;
        std::string message;
    };
    // Each step is the second answer, after a good h1. Only the timeout is a warning; a bad
    // status, an unsupported content type and an unreadable payload are errors. The text/jsonish
    // case shows that containing "json" is not enough for a content type to be accepted.
    const Case cases[] = {
        {{.status = 400, .contentType = "application/json", .body = R"({"status":"E1","message":"bad token"})"},
         eng::LogLevel::Error,
         "Failed to fetch config. Network request failed: Response finished with status code other than 2xx. Status "
         "code: 400 (BadRequest)"},
        {{.status = 200, .contentType = "text/plain", .body = "{}"},
         eng::LogLevel::Error,
         "Failed to fetch config. Network request failed: Could not find a suitable deserializer for content type "
         "'text/plain'"},
        {{.status = 200, .contentType = "application/json", .body = "{}", .hold = true},
         eng::LogLevel::Warning,
         "Failed to fetch config due to network error: Network request failed: Client side timeout."},
        {{.status = 200, .contentType = "text/jsonish", .body = "{}"},
         eng::LogLevel::Error,
         "Failed to fetch config. Network request failed: Could not find a suitable deserializer for content type "
         "'text/jsonish'"},
        {{.status = 200, .contentType = "application/json", .body = deep.Body()},
         eng::LogLevel::Error,
         "Failed to fetch config. Network request failed: Payload deserialization error: " + deep.Refusal() + "."},
    };
    for (const Case& c : cases) {
        // A fresh run per case keeps the log count and the starting hash independent of the cases
        // before it.
        ServiceRun run;
        run.server.Script({Answer("h1", {{"V", 1}}), c.step});
        run.Start();
        run.Fetch();
        EXPECT_EQ(run.world.CountLogs(c.level, c.message), 1) << c.message;
        // The successful Start does not carry over: the latest fetch decides whether the service
        // is synchronised.
        EXPECT_FALSE(Verdex::VerdexService::Instance().IsSynchronized());
        EXPECT_EQ(Orbane::Config::LastConfigHash(), "h1");
        EXPECT_EQ(Orbane::Config::PexoDatabase().Ints.GetOrCreate("V", 0).Value(), 1);
        run.server.Release();
    }
}

TEST(VerdexService, AttributesWaitForTheFirstSuccessfulFetchAndRideOnIt) {
    ServiceRun run;
    // Initialisation uses up all three 503 answers, so the request count is already 3 before any
    // attribute is sent.
    run.server.Script({{.status = 503, .contentType = "text/plain", .body = ""},
                       {.status = 503, .contentType = "text/plain", .body = ""},
                       {.status = 503, .contentType = "text/plain", .body = ""},
                       Answer("h1", {})});
    run.Start();  // the first fetch fails: nothing has succeeded yet
    eng::Task<void> push1 = Orbane::Config::SendUserAttributes({{"tier", "a"}, {"age", 3}});
    eng::Task<void> push2 = Orbane::Config::SendUserAttributes({{"tier", "b"}});
    // The tasks complete at once, which means the attributes are queued, not delivered.
    EXPECT_TRUE(push1.IsCompleted() && push2.IsCompleted());
    EXPECT_EQ(run.server.RequestCount(), 3u) << "pending attributes send nothing on their own";
    run.Fetch();
    ASSERT_EQ(run.server.RequestCount(), 4u);
    // Pending attributes merge by key: the later tier "b" replaces "a", while age 3 from the first
    // call survives.
    EXPECT_EQ(run.server.Requests()[3].body["attrs"], (eng::Json{{"tier", "b"}, {"age", 3}}));
    EXPECT_TRUE(Verdex::VerdexService::Instance().PendingAttributes().empty());
}

TEST(VerdexClient, SegmentationEventNamesBecomePredicates) {
    Verdex::LiveOpsConfiguration config;
    config.segmentation =
        Verdex::SegmentationConfig{{}, "", {"progression_event:level_started", "level_failed", "a:b:c", "*"}};
    const Verdex::VerdexResponseData data = Verdex::VerdexClient::Convert(config);
    // The part before the colon becomes the second field, and a name without a colon gets "*"
    // there. "a:b:c" has too many parts and is dropped, so four names give three predicates.
    const std::vector<Verdex::AnalyticsEventPredicate> expected{
        {"level_started", "progression_event"}, {"level_failed", "*"}, {"*", "*"}};
    EXPECT_EQ(*data.SegmentationEventPredicates, expected);
    EXPECT_TRUE(expected[1].Matches("level_failed", "design_event"));
    EXPECT_FALSE(expected[0].Matches("level_started", "design_event"));
}

TEST(VerdexResponseCache, AWriteCutShortLeavesThePreviousCacheWhole) {
    eng::testing::TempDir save;
    ServiceRun run(save.path());
    // The 64 KiB value makes the second cache file far larger than the 4096-byte limit set below.
    run.server.Script({Answer("h1", {{"V", 1}}), Answer("h2", {{"BIG", std::string(64 * 1024, 'x')}})});
    run.Start();
    const std::string before = sdktest::ReadFile(save.path() / "verdex" / "remote-config-cache.json");
    ASSERT_NE(before.find("\"h1\""), std::string::npos);

    // A file-size limit stops the next write part-way, as a full disk or a crash would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an error
    // the service can log. The signal setting and the limit are process-wide, so they cover just
    // the one fetch.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    run.Fetch();
    // The limit is restored before the signal handler, so no write can meet the low limit with the
    // default action back in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(sdktest::CountLogsStartingWith(run.world, eng::LogLevel::Error, "Failed to save VerdexConfig to cache. "),
              1);
    EXPECT_EQ(sdktest::ReadFile(save.path() / "verdex" / "remote-config-cache.json"), before);
    // Counting entries catches a leftover under whatever name it was written.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(save.path() / "verdex")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

}  // namespace
