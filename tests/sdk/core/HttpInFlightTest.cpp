#include <gtest/gtest.h>

#include <string>

#include "eng/net/HttpClient.h"
#include "sdk/support/SdkTestSupport.h"

namespace {

using sdktest::LiveOpsServer;

// A request to `url` that may take `timeoutSeconds` of real time.
eng::Task<eng::HttpResponse> Post(const std::string& url, double timeoutSeconds) {
    eng::HttpRequest request;
    request.method = "POST";
    request.url = url + "/api/v2/config";
    request.body = "{}";
    request.timeoutSeconds = timeoutSeconds;
    return eng::HttpClient::SendAsync(std::move(request));
}

// A run on a virtual clock waits between frames for what is on the network: an answer then comes in the next
// frame; a silent peer holds the wait no longer than the request's own time-out, and ends in a time-out.
TEST(HttpInFlight, AWaitEndsWithTheTransferOrWithItsTimeOut) {
    struct Case {
        const char* name;
        LiveOpsServer::Step step;
        double timeoutSeconds;
        eng::HttpTransportError error;
        int status;
    };
    const Case cases[] = {
        {"answered", {200, "application/json", "{}"}, 10, eng::HttpTransportError::None, 200},
        {"silent", {.holdUntilRelease = true}, 0.05, eng::HttpTransportError::Timeout, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World world(sdktest::OnlineSettings());
        LiveOpsServer server;
        server.Script({c.step});
        eng::Task<eng::HttpResponse> task = Post(server.Url(), c.timeoutSeconds);
        EXPECT_EQ(eng::HttpClient::InFlightRequests(), 1);

        const bool ended = eng::HttpClient::WaitForInFlightRequests();
        EXPECT_FALSE(task.IsCompleted()) << "a result is only taken in a frame";
        if (!ended) {
            // The time-out passed a moment before the transfer noticed it.
            sdktest::Settle(world);
        }
        EXPECT_EQ(eng::HttpClient::InFlightRequests(), 0);
        world.StepFrame(0);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result().error, c.error);
        EXPECT_EQ(task.Result().status, c.status);
        server.Release();
    }
}

TEST(HttpInFlight, AnOfflineRequestNeverGoesOutSoNothingIsWaitedFor) {
    eng::testing::World world;  // offline
    const uint64_t started = eng::HttpClient::StartedRequests();
    eng::Task<eng::HttpResponse> task = Post("http://127.0.0.1:9", 10);
    EXPECT_EQ(eng::HttpClient::InFlightRequests(), 0);
    EXPECT_TRUE(eng::HttpClient::WaitForInFlightRequests());
    world.StepFrame(0);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().error, eng::HttpTransportError::ConnectionError);
    EXPECT_EQ(eng::HttpClient::StartedRequests(), started);
}

}  // namespace
