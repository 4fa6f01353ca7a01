#pragma once

#include <filesystem>
#include <string>

#include "eng/testing/TestWorld.h"
#include "sdk/core/LiveOpsSettings.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "sdk/support/SdkTestSupport.h"

namespace sdktest {

/// A read-only data folder for one test: the manifest, the game's logger record (so the SDK's lines are written
/// as in the game) and, when given, the default answer.
inline void WriteData(const std::filesystem::path& dir, const std::string& defaultAnswer,
                      const std::string& token = "test-token-5f1e") {
    const std::filesystem::path logger = std::filesystem::path("Quorl") / "Logging" / "sdk-logger.json";
    WriteFile(dir / logger, ReadFile(std::filesystem::path(QUORL_TEST_DATA_DIR) / logger));
    WriteFile(dir / "quorl_data.json",
              eng::Json{{"entries", eng::Json::array({{{"key", "manifest.token"}, {"value", token}}})}}.dump());
    if (!defaultAnswer.empty()) WriteFile(dir / "Verdex" / "default-response-data.json", defaultAnswer);
}

/// A default answer in the stored format.
inline std::string DefaultAnswer(const std::string& hash, const eng::Json& config) {
    return eng::Json{{"VariantIds", eng::Json::array({"d1"})},
                     {"SegmentNames", eng::Json::array()},
                     {"SegmentBitArray", ""},
                     {"SegmentationEventPredicates", eng::Json::array()},
                     {"ConfigHash", hash},
                     {"Config", config}}
        .dump();
}

/// Installs the SDK on `world`, pointed at `url`, and loads an empty first scene, as the app does.
inline void StartSdk(eng::World& world, const std::string& url) {
    world.Service<sdk::LiveOpsSettings>().url = url;
    sdk::QuorlSdkRuntime::Install(world);
    world.RegisterScene("First", [](eng::Scene&) {});
    world.LoadSceneNow(0);
}

}  // namespace sdktest
