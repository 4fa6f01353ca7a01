/*
 * Checks how a live-ops answer reaches the typed configuration records and the loggers. The
 * catalog file in the data folder supplies the starting records and, in the first test, a binding
 * from a remote variable to a record's property. Applying an answer patches the bound property and
 * raises UpdateAvailable on the handle, whose callback then calls UpdateConfig to take the new
 * record. The callbacks are registered before StartSdk, so the values from before the first patch
 * are seen too.
 */
#include <gtest/gtest.h>

#include "sdk/bridge/QuorlVantle.h"
#include "sdk/config/Config.h"
#include "sdk/config/SdkCoreConfigs.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/support/SdkRun.h"
#include "sdk/variables/Config.h"

namespace {

using sdk::configuration::AnalyticsSamplingConfig;
using sdktest::LiveOpsServer;

// A live-ops answer with a new hash changes a bound record while the game runs; the same hash again does not.
TEST(ConfigLiveOps, ANewHashPatchesTheBoundRecordAndTheSameHashChangesNothing) {
    eng::testing::TempDir data;
    // The three sources give different rates: 1.0 in the catalog, 0.75 here and 0.25 from the
    // server. All are exact in binary, so the floats can be compared for equality.
    sdktest::WriteData(data.path(), sdktest::DefaultAnswer("d-1", {{"TEST_RATE", 0.75}}));
    sdktest::WriteFile(data.path() / "Quorl/Configuration/Catalog.json", R"({
        "sdk-verdex": {"ConfigBindings": [
            {"VerdexVariableName": "TEST_RATE", "ConfigId": "sdk-analytics-sampling",
             "ConfigPropertyPath": "DefaultSamplingRate"}]},
        "sdk-analytics-sampling": {"DefaultSamplingRate": 1.0}})");
    eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
    LiveOpsServer server;
    // The second answer changes the rate to 0.5 but keeps the hash "h-2". If values were compared
    // in place of hashes, 0.5 would turn up in the list.
    server.Script({{.body = LiveOpsServer::ConfigAnswer("h-2", {{"TEST_RATE", 0.25}})},
                   {.body = LiveOpsServer::ConfigAnswer("h-2", {{"TEST_RATE", 0.5}})}});
    // The handle is made as soon as the configuration is up, before any answer has been applied.
    std::shared_ptr<sdk::configuration::IConfigHandle<AnalyticsSamplingConfig>> handle;
    std::vector<float> seen;
    sdk::configuration::Config::AddInitialized([&] {
        handle = sdk::configuration::Config::GetHandle<AnalyticsSamplingConfig>();
        seen.push_back(handle->Config()->DefaultSamplingRate);
        handle->AddUpdateAvailable([&] {
            // The record is read after UpdateConfig so that the list receives the patched value.
            handle->UpdateConfig();
            seen.push_back(handle->Config()->DefaultSamplingRate);
        });
    });
    sdktest::StartSdk(world, server.Url());
    ASSERT_TRUE(sdktest::AdvanceUntil(
        world, [] { return sdk::QuorlVantle::Bridge().IsInitialized() && Orbane::Config::Initialized(); }, 5.0,
        &server));
    ASSERT_EQ(server.RequestCount(), 1u);
    // Calling back() on an empty vector is undefined, so the test stops here if no callback ran.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.25f) << "the fetched answer's value, through UpdateAvailable";
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.75f, 0.25f}))
        << "the file's value, the default answer's, the fetched one";

    const size_t updates = seen.size();
    Orbane::Config::UpdateConfiguration();
    ASSERT_TRUE(sdktest::AdvanceUntil(
        world, [&] { return server.RequestCount() == 2u; }, 5.0, &server));
    // The request is counted when it reaches the server, before its answer is handled; the extra
    // half second gives a wrong patch time to appear.
    sdktest::Advance(world, 0.5, &server);
    EXPECT_EQ(seen.size(), updates) << "the same hash makes no patch";
    // A newly fetched handle checks the record itself, apart from the callback's count.
    EXPECT_EQ(sdk::configuration::Config::GetHandle<AnalyticsSamplingConfig>()->Config()->DefaultSamplingRate, 0.25f);
}

// The SDK's loggers follow the catalog's "sdk-logger" record once the configuration is up: here its category prefix.
TEST(ConfigLiveOps, TheLoggersFollowTheCatalogsLoggerRecord) {
    eng::testing::TempDir data;
    sdktest::WriteData(data.path(), sdktest::DefaultAnswer("d-1", eng::Json::object()));
    sdktest::WriteFile(data.path() / "Quorl/Configuration/Catalog.json",
                       R"({"sdk-logger": {"PrefixLogMessageWithItsCategory": true}})");
    eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
    LiveOpsServer server;
    server.Script({{.body = LiveOpsServer::ConfigAnswer("h-2", eng::Json::object())}});
    sdktest::StartSdk(world, server.Url());
    ASSERT_TRUE(sdktest::AdvanceUntil(
        world, [] { return sdk::QuorlVantle::Bridge().IsInitialized() && Orbane::Config::Initialized(); }, 5.0,
        &server));
    sdk::LoggerFactory::Create("Quorl.Sdk.CatalogCheck")->LogInfo("after the start");
    // The flush comes before the trace is read, so a message still on its way is not missed.
    sdk::LoggerFactory::Flush();
    bool prefixed = false;
    // The start writes log records of its own, so the loop looks for one exact message among them.
    for (const auto& r : world.Trace().OfKind("log"))
        prefixed = prefixed || r["message"] == "[Quorl.Sdk.CatalogCheck] after the start";
    EXPECT_TRUE(prefixed);
}

}  // namespace
