#include <gtest/gtest.h>

#include "sdk/core/QuorlVantleManifestConfiguration.h"
#include "sdk/support/SdkTestSupport.h"
#include "sdk/variants/LiveOpsClientConfig.h"
#include "sdk/variants/VerdexClient.h"
#include "sdk/variants/VerdexResponseData.h"

namespace {

// The files the SDK reads from data/ must read, or every first run falls back to compiled-in values.
TEST(ShippedData, TheDefaultAnswerTheHostAndTheManifestRead) {
    eng::testing::World world;  // reads the source data folder
    const std::filesystem::path dataDir = world.Settings().dataDir;
    std::string error;
    auto json = eng::ParseJson(sdktest::ReadFile(dataDir / Verdex::VerdexClient::DefaultResponsePath), &error);
    ASSERT_TRUE(json) << error;
    Verdex::VerdexResponseData answer;
    ASSERT_TRUE(Verdex::VerdexResponseData::FromJson(*json, answer, error)) << error;
    ASSERT_TRUE(answer.ConfigHash && !answer.ConfigHash->empty());
    ASSERT_TRUE(answer.Config.is_object() && !answer.Config.empty());
    // Values must have the JSON kind of the game's cell, or they land in another collection.
    EXPECT_TRUE(answer.Config["IS_PRESSURE"].is_number_float());
    EXPECT_TRUE(answer.Config["BONUS_LEVEL_EVERY_X_LEVELS"].is_number_integer());

    const Verdex::LiveOpsClientConfig config = Verdex::LiveOpsClientConfig::FromSettings();
    EXPECT_TRUE(Verdex::LiveOpsClientConfig::CheckHost(config.LiveOpsHost, error)) << error;
    EXPECT_EQ(config.LiveOpsHost.rfind("https://", 0), 0u);

    const auto token = sdk::QuorlVantleManifestConfiguration::QuorlLabToken();
    ASSERT_TRUE(token);
    EXPECT_FALSE(token->empty());
}

}  // namespace
