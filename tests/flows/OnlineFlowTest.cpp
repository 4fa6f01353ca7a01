#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "flows/InProcessPlay.h"
#include "sdk/support/LiveOpsServer.h"

namespace app {
namespace {

struct OnlineRun {
    InProcessRun run;
    std::string trace;
};

// An online fast run of the first level from a fresh save, against `server`; `more` adds arguments.
OnlineRun PlayOnline(const sdktest::LiveOpsServer& server, std::vector<std::string> more = {}) {
    eng::testing::TempDir dir;
    const auto trace = dir.path() / "t.jsonl";
    std::vector<std::string> args = {"--autopilot",   "--fast",
                                     "--levels",      "1",
                                     "--seconds",     "90",
                                     "--seed",        "11",
                                     "--clock",       "2026-06-15T12:00:00",
                                     "--liveops-url", server.Url(),
                                     "--trace",       trace.string(),
                                     "--save-dir",    (dir.path() / "save").string()};
    args.insert(args.end(), more.begin(), more.end());
    OnlineRun online{PlayInProcess(std::move(args)), {}};
    EXPECT_EQ(online.run.exitCode, 0) << online.run.out << online.run.err;
    std::ifstream in(trace, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    online.trace = text.str();
    return online;
}

std::string OnlineTrace(const sdktest::LiveOpsServer& server) { return PlayOnline(server).trace; }

// The fast loop waits between frames for what a frame waits on (the answers, the durable writer's files), so the
// virtual clock never runs ahead by however long the network or the disk took.
TEST(OnlineFlow, AnOnlineFastRunGivesTheSameTraceEachTime) {
    sdktest::LiveOpsServer server;
    server.Script({{200, "application/json", sdktest::LiveOpsServer::ConfigAnswer("h1", {{"AFK_TIMER", 30}})}});
    const std::string first = OnlineTrace(server);
    ASSERT_NE(first.find("\"kind\":\"http\""), std::string::npos) << "the run never reached the endpoint";
    for (int again = 0; again < 2; ++again) {
        const std::string next = OnlineTrace(server);
        ASSERT_EQ(next.size(), first.size()) << "run " << again + 2;
        EXPECT_TRUE(next == first) << "run " << again + 2;
    }
}

// The SDK goes on without configuration when its catalog cannot be read: the ads layer is built on its records'
// defaults and the mediation service starts, instead of the installer failing on the configuration service.
TEST(OnlineFlow, ACatalogThatCannotBeReadLeavesTheAdsLayerOnItsRecordsDefaults) {
    eng::testing::TempDir data;
    std::filesystem::copy(QUORL_SOURCE_DATA_DIR, data.path() / "data", std::filesystem::copy_options::recursive);
    std::ofstream(data.path() / "data" / "Quorl" / "Configuration" / "Catalog.json") << "[]";
    sdktest::LiveOpsServer server;
    server.Script({{200, "application/json", sdktest::LiveOpsServer::ConfigAnswer("h1", eng::Json::object())}});

    const OnlineRun online = PlayOnline(server, {"--data-dir", (data.path() / "data").string()});
    EXPECT_NE(online.run.err.find("Configuration initialization failed."), std::string::npos) << online.run.err;
    EXPECT_NE(online.run.err.find("its records are read as their defaults"), std::string::npos) << online.run.err;
    EXPECT_EQ(online.run.err.find("ConfigService is not initialized."), std::string::npos) << online.run.err;
    EXPECT_NE(online.trace.find(R"("vendor":"mediation","call":"InitializeSdk")"), std::string::npos);
    EXPECT_NE(online.trace.find(R"("vendor":"mediation","call":"OnSdkInitializedEvent")"), std::string::npos);
}

}  // namespace
}  // namespace app
