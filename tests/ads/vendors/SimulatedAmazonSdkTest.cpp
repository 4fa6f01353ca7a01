/*
 * Exercises a simulated header bidding service whose answers come from a JSON script and arrive as
 * virtual time is stepped. A request is created, given its handlers and then loaded, and the
 * answers heard are compared with the script. The tests also cover requests made before
 * initialisation and requests that outlive the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/vendors/SimulatedAmazonSdk.h"
#include "ads/vendors/VendorTestSupport.h"

namespace {

using ads::vendors::AmazonAdError;
using ads::vendors::AmazonAdResponse;
using ads::vendors::AmazonNetwork;
using ads::vendors::SimulatedAmazonSdk;
using vendortest::kStep;
using vendortest::Script;

// The handlers capture this object by pointer, so it has to stay in place while requests can still
// answer.
struct Answers {
    std::vector<std::string> heard;

    void Follow(ads::vendors::IAmazonAdRequest& request) {
        request.OnFailure([this](std::shared_ptr<const AmazonAdError> e) { heard.push_back("error " + e->Message); });
        request.OnSuccess([this](std::shared_ptr<const AmazonAdResponse> r) { heard.push_back("bid " + r->SlotId); });
    }
};

TEST(SimulatedAmazonSdk, ARequestBeforeInitializeAnswersAnErrorAndAfterItTheScriptedAnswer) {
    eng::testing::World world;
    // The slot's answers are used in order. The early request does not use one up, since the first
    // round below still gets the bid. The fourth round goes past the end of the list and hears
    // nothing, like the third.
    SimulatedAmazonSdk sdk(Script(R"({"headerBidding": {"defaults": {"latencySeconds": 0.5},
        "slots": {"S": {"answers": ["success", "error", "never"], "errorMessage": "No Bid"}}}})"));
    Answers answers;

    auto early = sdk.CreateBannerAdRequest(320, 50, "S", AmazonNetwork::MAX);
    answers.Follow(*early);
    early->LoadAd();
    EXPECT_TRUE(answers.heard.empty()) << "answered inside the call";
    world.StepFrame(kStep);
    EXPECT_EQ(answers.heard,
              std::vector<std::string>{std::string("error ") + SimulatedAmazonSdk::kNotInitializedMessage});

    sdk.Initialize("app");
    EXPECT_TRUE(sdk.IsInitialized());
    std::vector<std::string> rounds;
    for (int i = 0; i < 4; ++i) {
        answers.heard.clear();
        auto request = sdk.CreateVideoAdRequest(320, 480, "S", AmazonNetwork::MAX);
        answers.Follow(*request);
        request->LoadAd();
        // With a latency of 0.5 s nothing may be heard at 0.25 s; the next step ends at 0.75 s,
        // past the answer's time.
        world.StepSeconds(0.25, kStep);
        EXPECT_TRUE(answers.heard.empty()) << "answered before the latency";
        world.StepSeconds(0.5, kStep);
        rounds.push_back(answers.heard.empty() ? "none" : answers.heard.front());
    }
    EXPECT_EQ(rounds, (std::vector<std::string>{"bid S", "error No Bid", "none", "none"}));
    // The log starts with LoadAd because the early request was created by CreateBannerAdRequest,
    // which is not among the names asked for. The last two rounds show a load with no answer after
    // it.
    EXPECT_EQ(vendortest::CallsAmong(sdk.CallLog(), {"CreateVideoAdRequest", "LoadAd", "OnSuccess", "OnFailure"}),
              (std::vector<std::string>{"LoadAd", "OnFailure", "CreateVideoAdRequest", "LoadAd", "OnSuccess",
                                        "CreateVideoAdRequest", "LoadAd", "OnFailure", "CreateVideoAdRequest", "LoadAd",
                                        "CreateVideoAdRequest", "LoadAd"}));
}

TEST(SimulatedAmazonSdk, ARequestOfAServiceGoneAnswersNothing) {
    eng::testing::World world;
    Answers answers;
    std::shared_ptr<ads::vendors::IAmazonAdRequest> request;
    {
        // The inner scope destroys the service while its answer is pending, and the request lives
        // on outside.
        SimulatedAmazonSdk sdk(Script("{}"));
        sdk.Initialize("app");
        request = sdk.CreateBannerAdRequest(320, 50, "S", AmazonNetwork::MAX);
        answers.Follow(*request);
        request->LoadAd();
    }
    world.StepSeconds(2, kStep);
    // Loading again after the service has gone must be harmless too and bring no late answer.
    request->LoadAd();
    world.StepSeconds(2, kStep);
    EXPECT_TRUE(answers.heard.empty());
}

}  // namespace
