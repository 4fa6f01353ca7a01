/*
 * Sends live-ops configuration requests to a scripted local server and checks the result, the
 * error texts and the moment of each attempt. RunRequest drives them: it starts the client's task,
 * steps virtual time until the task ends, then gathers the outcome from the task and from the
 * world's HTTP trace. Real network traffic settles between frames while virtual time stands still,
 * so retry waits and time-outs can be compared exactly. The last tests cover the host check, which
 * comes before any sending, and the request builder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/core/http/HttpRequestBuilder.h"
#include "sdk/support/SdkTestSupport.h"
#include "sdk/variants/LiveOpsClient.h"

namespace {

using sdk::HttpRequestFailureCause;
using sdktest::LiveOpsServer;
using Step = LiveOpsServer::Step;

// What one request ended in, and when (virtual seconds from its start) each attempt was answered.
struct Outcome {
    bool succeeded = false;
    Verdex::LiveOpsConfigResponse response;
    std::string liveOpsMessage;
    std::optional<sdk::HttpRequestExecutionException> http;
    std::vector<double> attemptTimes;
};

// An empty host means the address of the server, so the server may be null only when a host is
// given.
Outcome RunRequest(eng::testing::World& world, LiveOpsServer* server, std::string host = {}) {
    Verdex::LiveOpsClientConfig config;
    config.LiveOpsHost = host.empty() ? server->Url() : host;
    Verdex::LiveOpsClient client(config);
    Verdex::PostConfigRequestBody body;
    body.UserAgent = "ANDROID";
    const double start = world.Time().realtime;
    eng::Task<Verdex::LiveOpsConfigResponse> task = client.GetConfig(body, {});
    // The limit of 60 virtual seconds leaves ample room: the slowest case, three time-outs with
    // both waits, ends at 13.75 s. Requests held by the server count as settled, so time moves on
    // until the client gives up.
    EXPECT_TRUE(sdktest::AdvanceUntil(
        world, [&] { return task.IsCompleted(); }, 60, server));
    Outcome out;
    // The trace has one record per attempt. Its times are those of the world, so the start is
    // subtracted.
    for (const auto& r : world.Trace().OfKind("http")) out.attemptTimes.push_back(r["time"].get<double>() - start);
    // A failed request throws when its result is taken. Only the live-ops exception is turned into
    // an outcome; another type would escape and fail the test.
    try {
        out.response = task.Result();
        out.succeeded = true;
    } catch (const Verdex::LiveOpsRequestException& e) {
        out.liveOpsMessage = e.what();
        out.http = e.HttpError();
    }
    return out;
}

// Has to stand before the failure table, which copies it while the globals of this file are set up
// in order.
const std::string kAnswer = LiveOpsServer::ConfigAnswer("h1", {{"IS_PRESSURE", 45.0}});

// An empty httpMessage means that the text is not compared. A status code of 0 stands for a
// request that got no answer.
struct FailureCase {
    const char* name;
    std::vector<Step> script;
    std::vector<double> attemptTimes;
    HttpRequestFailureCause cause;
    int statusCode;
    std::string httpMessage;
    std::string liveOpsMessage;
};

// The last step of a script repeats, so a single step answers all attempts of its case. Server
// errors and time-outs get three attempts with waits of 3.25 s and 4.5 s between them, which gives
// 0, 3.25 and 7.75 when answers come at once. A time-out adds 2 s to each attempt: 2, then 7.25,
// then 13.75. Client errors and unusable 200 answers end after the first attempt. An error body is
// quoted in the message only if it has exactly the status and message members.
const FailureCase kFailures[] = {
    {.name = "5xx is retried after 3.25 s and 4.5 s",
     .script = {{.status = 500, .contentType = "text/plain", .body = "oops"}},
     .attemptTimes = {0, 3.25, 7.75},
     .cause = HttpRequestFailureCause::NonSuccessStatusCode,
     .statusCode = 500,
     .httpMessage = "Network request failed: Response finished with status code other than 2xx. Status code: 500 "
                    "(InternalServerError)",
     .liveOpsMessage = "Server returned code: InternalServerError."},
    {.name = "503 with an unreadable body gives the short server message",
     .script = {{.status = 503, .contentType = "application/json", .body = R"({"status":"down"})"}},
     .attemptTimes = {0, 3.25, 7.75},
     .cause = HttpRequestFailureCause::NonSuccessStatusCode,
     .statusCode = 503,
     .httpMessage = "Network request failed: Response finished with status code other than 2xx. Status code: 503 "
                    "(ServiceUnavailable)",
     .liveOpsMessage = "Server returned code: ServiceUnavailable."},
    {.name = "4xx is not retried; a strict error body gives the long message",
     .script = {{.status = 400, .contentType = "application/json", .body = R"({"status":"E1","message":"bad token"})"}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::NonSuccessStatusCode,
     .statusCode = 400,
     .httpMessage =
         "Network request failed: Response finished with status code other than 2xx. Status code: 400 (BadRequest)",
     .liveOpsMessage = "Server returned code: BadRequest, Status E1 Message: bad token."},
    {.name = "an error body with a third member is unreadable",
     .script = {{.status = 400,
                 .contentType = "application/json",
                 .body = R"({"status":"E1","message":"bad token","code":7})"}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::NonSuccessStatusCode,
     .statusCode = 400,
     .httpMessage =
         "Network request failed: Response finished with status code other than 2xx. Status code: 400 (BadRequest)",
     .liveOpsMessage = "Server returned code: BadRequest."},
    {.name = "404",
     .script = {{.status = 404, .contentType = "text/html", .body = "<h1>no</h1>"}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::NonSuccessStatusCode,
     .statusCode = 404,
     .httpMessage =
         "Network request failed: Response finished with status code other than 2xx. Status code: 404 (NotFound)",
     .liveOpsMessage = "Server returned code: NotFound."},
    {.name = "a 200 that is not JSON by its content type is not retried",
     .script = {{.status = 200, .contentType = "text/plain", .body = kAnswer}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::UnsupportedResponsePayload,
     .statusCode = 200,
     .httpMessage = "Network request failed: Could not find a suitable deserializer for content type 'text/plain'",
     .liveOpsMessage = "Server returned code: OK."},
    {.name = "a 200 whose media type only contains json",
     .script = {{.status = 200, .contentType = "application/jsonp", .body = kAnswer}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::UnsupportedResponsePayload,
     .statusCode = 200,
     .httpMessage =
         "Network request failed: Could not find a suitable deserializer for content type 'application/jsonp'",
     .liveOpsMessage = "Server returned code: OK."},
    {.name = "a 200 whose JSON does not parse",
     .script = {{.status = 200, .contentType = "application/json", .body = "{\"config\": "}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::UnsupportedResponsePayload,
     .statusCode = 200,
     .httpMessage = "",
     .liveOpsMessage = "Server returned code: OK."},
    {.name = "a 200 whose JSON has the wrong shape",
     .script = {{.status = 200, .contentType = "application/json", .body = R"({"config": 5})"}},
     .attemptTimes = {0},
     .cause = HttpRequestFailureCause::UnsupportedResponsePayload,
     .statusCode = 200,
     .httpMessage = "Network request failed: Payload deserialization error: \"config\" must be an object.",
     .liveOpsMessage = "Server returned code: OK."},
    {.name = "three time-outs",
     .script = {{.status = 200, .contentType = "application/json", .body = kAnswer, .hold = true}},
     .attemptTimes = {2, 2 + 3.25 + 2, 2 + 3.25 + 2 + 4.5 + 2},
     .cause = HttpRequestFailureCause::Timeout,
     .statusCode = 0,
     .httpMessage = "Network request failed: Client side timeout.",
     .liveOpsMessage = "Server returned code: 0."},
};

TEST(LiveOpsRequest, FailuresGiveTheirCauseMessagesAndAttempts) {
    for (const FailureCase& c : kFailures) {
        // A new world and server for each case, so traces, request counts and scripts don't carry
        // over.
        eng::testing::World world(sdktest::OnlineSettings());
        LiveOpsServer server;
        server.Script(c.script);
        const Outcome out = RunRequest(world, &server);
        ASSERT_FALSE(out.succeeded) << c.name;
        ASSERT_TRUE(out.http) << c.name;
        EXPECT_EQ(out.http->Cause(), c.cause) << c.name;
        EXPECT_EQ(out.http->StatusCode(), c.statusCode) << c.name;
        EXPECT_EQ(out.http->AttemptsMade(), static_cast<int>(c.attemptTimes.size())) << c.name;
        // The server's own count has to agree with the client's, which also shows that the
        // attempts that timed out did reach it.
        EXPECT_EQ(server.RequestCount(), c.attemptTimes.size()) << c.name;
        if (!c.httpMessage.empty()) {
            EXPECT_EQ(out.http->what(), c.httpMessage) << c.name;
        }
        EXPECT_EQ(out.liveOpsMessage, c.liveOpsMessage) << c.name;
        // Exact comparison of doubles works here because time moves in steps of 1/64 s, which
        // binary fractions hold without rounding; 3.25 s is 208 steps.
        EXPECT_EQ(out.attemptTimes, c.attemptTimes) << c.name;
        // In the time-out case the third answer is still held, as no further request came to let
        // it go.
        server.Release();
    }
}

// Letter case, parameters after a semicolon (even with a space before it) and a "+json" suffix are
// all accepted. The failure table has the counterpart, "application/jsonp", which merely begins
// like JSON and is refused.
TEST(LiveOpsRequest, JsonIsKnownByItsMediaTypeWithParametersAndSuffixes) {
    for (const char* contentType : {"application/json; charset=utf-8", "Application/JSON", "application/vnd.api+json",
                                    "application/problem+json ;charset=utf-8"}) {
        eng::testing::World world(sdktest::OnlineSettings());
        LiveOpsServer server;
        server.Script({{.status = 200, .contentType = contentType, .body = kAnswer}});
        const Outcome out = RunRequest(world, &server);
        EXPECT_TRUE(out.succeeded) << contentType << ": " << out.liveOpsMessage;
    }
}

// A success ends the retries at once. In the second case the first attempt gives up at 2 s and the
// next starts after 3.25 s, so it is answered at 5.25 s. Its arrival also lets the held first
// answer go, and that late answer must not add a third time to the list.
TEST(LiveOpsRequest, AnswersAfterRetriesAndTimeouts) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        std::vector<double> attemptTimes;
    };
    const Case cases[] = {
        {"503, 503, then 200",
         {{.status = 503, .contentType = "text/plain", .body = ""},
          {.status = 503, .contentType = "text/plain", .body = ""},
          {.status = 200, .contentType = "application/json", .body = kAnswer}},
         {0, 3.25, 7.75}},
        {"a time-out, then 200",
         {{.status = 200, .contentType = "application/json", .body = kAnswer, .hold = true},
          {.status = 200, .contentType = "application/json; charset=utf-8", .body = kAnswer}},
         {2, 2 + 3.25}},
    };
    for (const Case& c : cases) {
        eng::testing::World world(sdktest::OnlineSettings());
        LiveOpsServer server;
        server.Script(c.script);
        const Outcome out = RunRequest(world, &server);
        ASSERT_TRUE(out.succeeded) << c.name;
        ASSERT_TRUE(out.response.config) << c.name;
        EXPECT_EQ(out.response.config->config_hash, "h1");
        EXPECT_EQ(out.attemptTimes, c.attemptTimes) << c.name;
        server.Release();
    }
}

// A refused connection fails at once, so the times equal those of the server errors. The count of
// 3 includes the first attempt, which means two retries.
TEST(LiveOpsRequest, NoListenerIsAConnectionErrorRetriedThreeTimes) {
    eng::testing::World world(sdktest::OnlineSettings());
    std::string url;
    {
        LiveOpsServer closed;  // a port that was just free, and is closed again
        url = closed.Url();
    }
    // Without a server to ask, settling waits until no request is pending at all.
    const Outcome out = RunRequest(world, nullptr, url);
    ASSERT_TRUE(out.http);
    EXPECT_EQ(out.http->Cause(), HttpRequestFailureCause::ConnectionError);
    EXPECT_EQ(out.http->AttemptsMade(), 3);
    EXPECT_EQ(out.attemptTimes, (std::vector<double>{0, 3.25, 7.75}));
}

TEST(LiveOpsRequest, RefusesPlainHttpBeyondLoopbackWithoutSendingAnything) {
    // Plain HTTP is accepted only for a loopback host written in a known form, so the shortened
    // loopback address is refused like a remote one. A loopback host doesn't help another scheme
    // such as FTP. Each refusal has to fill in the error text.
    const char* refused[] = {
        "http://example.com", "http://10.0.0.1:8080", "ftp://127.0.0.1", "http://127.1", "not a url", ""};
    for (const char* host : refused) {
        std::string error;
        EXPECT_FALSE(Verdex::LiveOpsClientConfig::CheckHost(host, error)) << host;
        EXPECT_FALSE(error.empty()) << host;
    }
    // HTTPS is accepted for a host outside loopback; plain HTTP passes for the IPv4 and IPv6
    // loopback addresses and for localhost.
    for (const char* host :
         {"https://liveops.example.org", "http://127.0.0.1:9", "http://localhost:80", "http://[::1]:1"}) {
        std::string error;
        EXPECT_TRUE(Verdex::LiveOpsClientConfig::CheckHost(host, error)) << host << ": " << error;
    }
    eng::testing::World world(sdktest::OnlineSettings());
    LiveOpsServer server;
    // The server is not the target here. It is passed because settling compares the requests the
    // engine started with those that arrived at it, so a request sent elsewhere would make
    // settling report a failure.
    const Outcome out = RunRequest(world, &server, "http://192.0.2.1:80");
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.liveOpsMessage.rfind("The live-ops address \"http://192.0.2.1:80\" is refused", 0), 0u)
        << out.liveOpsMessage;
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A builder is good for one Build; the second call throws std::logic_error instead of giving
// another request.
TEST(HttpRequestBuilder, BuildsOnce) {
    auto builder = sdk::HttpRequestBuilder::Post("https://example.org");
    builder.Build();
    EXPECT_THROW(builder.Build(), std::logic_error);
}

}  // namespace
