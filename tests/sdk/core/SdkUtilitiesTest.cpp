#include <gtest/gtest.h>

#include <vector>

#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/ArrayExtensionMethods.h"
#include "sdk/core/DefaultIntInitialisation.h"
#include "sdk/core/Events.h"
#include "sdk/core/IntPreprocessor.h"
#include "sdk/core/QuorlVantleManifestConfiguration.h"
#include "sdk/core/ScriptableData.h"
#include "sdk/core/privacy/Manager.h"
#include "sdk/core/privacy/PrivacyService.h"
#include "sdk/support/SdkRun.h"

namespace {

TEST(Manifest, KeysAreFoundExactlyAndAMissingAssetReadsAsEmpty) {
    eng::testing::TempDir data;
    sdktest::WriteData(data.path(), "", "tok-1");
    {
        eng::testing::World world(sdktest::OnlineSettings({}, data.path()));
        std::optional<std::string> value;
        EXPECT_TRUE(sdk::QuorlVantleManifestConfiguration::TryGetString({"manifest", "token"}, value));
        EXPECT_EQ(value, "tok-1");
        EXPECT_FALSE(sdk::QuorlVantleManifestConfiguration::TryGetString({"manifest", "Token"}, value));
        EXPECT_EQ(value, std::nullopt) << "an absent key gives no value";
        bool flag = true;
        EXPECT_FALSE(
            sdk::QuorlVantleManifestConfiguration::TryGetBool({"firebase", "b_enable_push_notifications"}, flag));
    }
    eng::testing::TempDir empty;
    eng::testing::World world(sdktest::OnlineSettings({}, empty.path()));
    EXPECT_EQ(sdk::QuorlVantleManifestConfiguration::QuorlLabToken(), std::string())
        << "a missing manifest reads as empty";
}

// The game's savers and loaders are plug-ins of these bases: a doubling preprocessor stands for a saver.
struct Doubling : sdk::IntPreprocessor {
    int32_t OnValueChange(int32_t v) override { return v * 2; }
};
struct Recording : sdk::IntPreprocessor {
    std::vector<int32_t>* seen = nullptr;
    int32_t OnValueChange(int32_t v) override {
        seen->push_back(v);
        return v;
    }
};
struct StartsAtSeven : sdk::DefaultIntInitialisation {
    int32_t GetInitialValue() override { return 7; }
};

TEST(DataBank, AValuePassesItsPreprocessorsInOrderAndStartsFromItsInitialisation) {
    eng::testing::World world;
    sdk::ScriptableData<int32_t> gems("gems");
    auto& provider = sdk::DataProvider<int32_t>::Current();
    EXPECT_EQ(gems.Value(), 0);
    provider.SetInitialisation("gems", std::make_shared<StartsAtSeven>());
    EXPECT_EQ(gems.Value(), 7);
    std::vector<int32_t> seen;
    auto recorder = std::make_shared<Recording>();
    recorder->seen = &seen;
    provider.AddPreprocessor("gems", std::make_shared<Doubling>());
    provider.AddPreprocessor("gems", recorder);
    std::vector<int32_t> changes;
    gems.AddOnValueChange([&](const int32_t& v) { changes.push_back(v); });
    gems.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int32_t>{10})) << "each preprocessor takes the previous one's output";
    EXPECT_EQ(gems.Value(), 10);
    EXPECT_EQ(changes, (std::vector<int32_t>{10}));
    EXPECT_EQ(sdk::DefaultIntInitialisation().GetInitialValue(), 0);
}

TEST(Privacy, WithoutAProviderConsentIsUndeterminedAndNoRegionIsProtected) {
    eng::testing::World world;
    EXPECT_EQ(sdk::privacy::PrivacyService::GetConsentStatus(sdk::privacy::ConsentKind::Tracking),
              sdk::privacy::ConsentStatus::NotDetermined);
    sdk::privacy::PrivacyService::Current().SetInitialized();
    EXPECT_FALSE(sdk::privacy::Manager::IsGdprProtectedRegion());
}

struct AdListener {
    int closed = 0;
    void OnClosed(const sdk::AdInfo&) { ++closed; }
};

TEST(Events, AHandlerSubscribedTwiceRunsOncePerRaise) {
    eng::testing::World world;
    AdListener listener;
    auto& closed = sdk::Events::onRewardedVideoAdClosedEvent();
    closed.Add<&AdListener::OnClosed>(&listener);
    closed.Add<&AdListener::OnClosed>(&listener);
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(
        sdk::AdInfo("rv-unit", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default));
    EXPECT_EQ(listener.closed, 1);
    closed.Remove<&AdListener::OnClosed>(&listener);
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(sdk::AdInfo());
    EXPECT_EQ(listener.closed, 1);

    // One failing initialised handler is logged and does not keep the others from running.
    int later = 0;
    sdk::Events::onInitialized().Add([] { throw std::runtime_error("boom"); });
    sdk::Events::onInitialized().Add([&] { ++later; });
    sdk::Events::RaiseInitialized();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(world.Log().ContainsFragment("boom"));
}

TEST(ArrayExtensionMethods, IndexOfItemFindsTheFirstEqualElement) {
    eng::testing::World world;
    const std::vector<std::string> items{"a", "b", "a"};
    EXPECT_EQ(sdk::ArrayExtensionMethods::IndexOfItem(items, std::string("a")), 0);
    EXPECT_EQ(sdk::ArrayExtensionMethods::IndexOfItem(items, std::string("z")), -1);
    const std::vector<std::string>* none = nullptr;
    EXPECT_EQ(sdk::ArrayExtensionMethods::IndexOfItem(none, std::string("a")), -1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "IndexOfItem Caused: source collection is null"), 1);
}

}  // namespace
