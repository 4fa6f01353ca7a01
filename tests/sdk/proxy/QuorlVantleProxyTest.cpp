/*
 * Exercises the ad proxy from both sides: as a package that adds handlers and calls setters, and
 * as the SDK that raises ad events through the bridge. Raised events have to come back as the
 * proxy's own record types, and calls made on the proxy have to come out in the SDK's events, log,
 * revenue tracker or analytics trace. The fixture builds a fresh world and proxy for each test,
 * but the proxy is reachable through the static entry points only after Inject, so tests that
 * leave that call out talk to the proxy object directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/bridge/QuorlVantleProxyImplementation.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/Events.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace {

namespace px = QuorlVantleProxy;

/// A meta package listening to the ads.
struct Package {
    void OnClosed(const px::AdInfo& info) { closed.push_back(info.PlacementId); }
    // The enums are kept as plain integers so that a test can pin their numeric values, which have
    // to survive the conversion from the SDK's enums.
    void OnRewarded(const px::VideoAdReward& reward, const px::AdInfo& info) {
        rewards.push_back(reward);
        adTypes.push_back(static_cast<int>(info.AdType));
        placementTypes.push_back(static_cast<int>(info.AdPlacementType));
    }
    std::vector<std::string> closed;
    std::vector<px::VideoAdReward> rewards;
    std::vector<int> adTypes, placementTypes;
};

// The unit string comes back to the package as PlacementId, which is how the tests tell one
// delivery from another.
sdk::AdInfo Rewarded(const char* unit) {
    return sdk::AdInfo(unit, sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);
}

class QuorlVantleProxyTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the proxy and outlives it.
    eng::testing::World world;
    std::shared_ptr<sdk::QuorlVantleProxyImplementation> proxy =
        std::make_shared<sdk::QuorlVantleProxyImplementation>();
    Package package;
    // Bound to the address of the package in this fixture. A handler made separately from the same
    // method and object counts as equal, and adding and removing depend on that.
    px::AdInfoHandler onClosed = px::AdInfoHandler::Of<&Package::OnClosed>(&package);
};

TEST_F(QuorlVantleProxyTest, AHandlerIsSubscribedOnceAndOneUnsubscribeRemovesIt) {
    proxy->add_onRewardedVideoAdClosedEvent(onClosed);
    // A second handler object with the same method and target. If it were taken as a new
    // subscriber, the one delivery below would record "unit-1" twice.
    proxy->add_onRewardedVideoAdClosedEvent(px::AdInfoHandler::Of<&Package::OnClosed>(&package));
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(Rewarded("unit-1"));
    EXPECT_EQ(package.closed, std::vector<std::string>{"unit-1"});

    // Same method but a different object, so this handler is not equal to the subscribed one, and
    // removing it has to be accepted although it was never added.
    Package other;
    proxy->remove_onRewardedVideoAdClosedEvent(px::AdInfoHandler::Of<&Package::OnClosed>(&other));  // never added
    proxy->remove_onRewardedVideoAdClosedEvent(onClosed);
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(Rewarded("unit-2"));
    EXPECT_EQ(package.closed, std::vector<std::string>{"unit-1"});
    // Looks at the SDK's own event rather than the proxy: once the handler is removed, nothing may
    // stay attached there.
    EXPECT_EQ(sdk::Events::onRewardedVideoAdClosedEvent().Count(), 0u);
}

// The SDK reward ("ExtraGems", "gems", 40) has to arrive field by field in the proxy's record.
// RewardedVideo has to arrive as 2 and the Default placement as 1, so renumbering either enum on
// the proxy side breaks this test.
TEST_F(QuorlVantleProxyTest, ARewardReachesThePackageAsTheProxysOwnRecords) {
    proxy->add_onRewardedVideoAdRewardedEvent(px::RewardHandler::Of<&Package::OnRewarded>(&package));
    sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("ExtraGems", "gems", 40), Rewarded("unit-9"));
    ASSERT_EQ(package.rewards.size(), 1u);
    EXPECT_EQ(package.rewards[0].placementName, "ExtraGems");
    EXPECT_EQ(package.rewards[0].rewardName, "gems");
    EXPECT_EQ(package.rewards[0].rewardAmount, 40);
    EXPECT_EQ(package.adTypes, std::vector<int>{2});
    EXPECT_EQ(package.placementTypes, std::vector<int>{1});
}

// Needs to start with nothing injected. The default implementation answers false for availability,
// and injecting null leaves a usable object in place instead of clearing it, so callers can use
// Instance and Events without a null check.
TEST_F(QuorlVantleProxyTest, BeforeInjectionTheDefaultsServeAndNoneIsNeverStored) {
    ASSERT_NE(px::QuorlVantleProxy::Instance(), nullptr);
    EXPECT_FALSE(px::QuorlVantleProxy::Instance()->IsRewardedVideoAdAvailable("any"));
    px::QuorlVantleProxy::InjectImplementation(nullptr);
    px::QuorlVantleProxy::InjectEventsImplementation(nullptr);
    EXPECT_NE(px::QuorlVantleProxy::Instance(), nullptr);
    EXPECT_NE(px::QuorlVantleProxy::Events(), nullptr);
    EXPECT_FALSE(world.Log().ContainsFragment("not injected in QuorlVantleProxy"));
    // One object fills both roles, so after this call Instance and Events give the same address as
    // the fixture's proxy.
    proxy->Inject();
    EXPECT_EQ(px::QuorlVantleProxy::Instance(), proxy.get());
    EXPECT_EQ(px::QuorlVantleProxy::Events(), proxy.get());
}

// A handler added to the default source is carried over when the real one is injected. Events
// raised earlier are not replayed: "before" is lost and only "after" is recorded.
TEST_F(QuorlVantleProxyTest, HandlersGivenBeforeInjectionMoveToTheInjectedEvents) {
    px::QuorlVantleProxy::Events()->add_onRewardedVideoAdClosedEvent(onClosed);
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(Rewarded("before"));
    EXPECT_TRUE(package.closed.empty()) << "the silent source never raises";
    proxy->Inject();
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(Rewarded("after"));
    EXPECT_EQ(package.closed, std::vector<std::string>{"after"});
    // The package can take it back through the source it now reaches.
    px::QuorlVantleProxy::Events()->remove_onRewardedVideoAdClosedEvent(onClosed);
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(Rewarded("gone"));
    EXPECT_EQ(package.closed, std::vector<std::string>{"after"});
}

// Each setter logs one error whatever value it is given, so two calls give two entries. Only the
// start of the message is compared.
TEST_F(QuorlVantleProxyTest, TheObsoleteConsentSettersOnlyLogAnError) {
    proxy->SetUserIsAboveRequiredAge(true);
    proxy->SetTailoredAdsConsentGranted(false);
    int errors = 0;
    for (const auto& e : world.Log().Entries())
        if (e.level == eng::LogLevel::Error &&
            e.message.starts_with("QuorlVantleProxy Error: This class shouldn't be used as it's obsolete."))
            ++errors;
    EXPECT_EQ(errors, 2);
}

// Keeps the last revenue record it is handed. The optional stays empty until then, so a record
// that never arrived differs from one with blank fields.
struct RevenueCapture : sdk::analytics::IAnalyticsService {
    // Reports back at once, so no frame has to be stepped before the service can receive revenue.
    void Initialize(std::function<void()> initialized) override { initialized(); }
    void TrackEvent(const sdk::analytics::AnalyticsEvent&) override {}
    void TrackAdRevenue(const sdk::AdRevenueData& revenue) override { last = revenue; }
    std::optional<sdk::AdRevenueData> last;
};

// Each field gets its own position in the list as its value, so two swapped fields show up as two
// wrong numbers. Revenue is the third field and a number, hence 3.5, and it is checked apart from
// the strings; that is why the expected list jumps from "2" to "4".
TEST_F(QuorlVantleProxyTest, AdRevenueReachesTheSdkTrackerWithAllFifteenFields) {
    auto capture = std::make_shared<RevenueCapture>();
    sdk::analytics::AnalyticsEventTracker::Current().AddService(capture);
    px::AdRevenueData d;
    d.AdPlatform = "1";
    d.Currency = "2";
    d.Revenue = 3.5;
    d.NetworkName = "4";
    d.AdType = "5";
    d.AdGroupType = "6";
    d.ImpressionId = "7";
    d.AdPlacamentName = "8";
    d.AdUnitId = "9";
    d.AdUnitName = "10";
    d.AdGroupId = "11";
    d.AdGroupName = "12";
    d.AdGroupPriority = "13";
    d.Precision = "14";
    d.PlacementId = "15";
    proxy->TrackAdRevenue(d);
    ASSERT_TRUE(capture->last);
    const sdk::AdRevenueData& c = *capture->last;
    const std::vector<std::string> got{c.AdPlatform,   c.Currency,        c.NetworkName, c.AdType,     c.AdGroupType,
                                       c.ImpressionId, c.AdPlacamentName, c.AdUnitId,    c.AdUnitName, c.AdGroupId,
                                       c.AdGroupName,  c.AdGroupPriority, c.Precision,   c.PlacementId};
    EXPECT_EQ(got,
              (std::vector<std::string>{"1", "2", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
    EXPECT_DOUBLE_EQ(c.Revenue, 3.5);
}

}  // namespace

namespace {

// The analytics records of the world, without their time stamps.
std::vector<eng::Json> AnalyticsRecords(eng::testing::World& world) {
    std::vector<eng::Json> out;
    // Taken by value, so erasing members changes the copy and leaves the captured trace as it was.
    for (eng::Json r : world.Trace().OfKind("analytics")) {
        r.erase("frame");
        r.erase("time");
        out.push_back(std::move(r));
    }
    return out;
}

// Each case sends an event through the proxy or the bridge, then sends the expected name and score
// straight to the SDK's analytics; the two records have to be equal. A progression name is the
// status and the non-empty parts joined by colons, so Fail with "World1", an empty second part and
// "Boss" becomes "Fail:World1:Boss".
TEST_F(QuorlVantleProxyTest, DesignAndProgressionEventsAreRecordedAsTheSdksAnalyticsRecordADesignEvent) {
    struct Case {
        std::function<void()> send;
        std::string name;
        float score;
    };
    const std::vector<Case> cases = {
        {[&] { proxy->TrackDesignEvent("InternalPackage:AFKTimer:1:Installed", 0); },
         "InternalPackage:AFKTimer:1:Installed", 0},
        {[&] { sdk::QuorlVantle::Bridge().TrackDesignEvent("Wallet:Level:3", 250); }, "Wallet:Level:3", 250},
        {[&] { proxy->TrackProgressionEvent(px::ProgressionStatus::Start, "World1", 0); }, "Start:World1", 0},
        {[&] { proxy->TrackProgressionEvent(px::ProgressionStatus::Complete, "World1", "Level3", 120); },
         "Complete:World1:Level3", 120},
        {[&] { proxy->TrackProgressionEvent(px::ProgressionStatus::Fail, "World1", "", "Boss", 7); },
         "Fail:World1:Boss", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the records of the case before, since the check below expects exactly two.
        world.Trace().ClearCaptured();
        c.send();
        // The score is the last of the six dimensions; the other five stay unset.
        sdk::Analytics::DesignEvent(c.name, sdk::DesignDimensions(std::nullopt, std::nullopt, std::nullopt,
                                                                  std::nullopt, std::nullopt, c.score));
        const auto records = AnalyticsRecords(world);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], records[1]);
        // Equality alone would also hold for two records of the wrong category, so the category is
        // checked as well.
        EXPECT_EQ(records[0].value("category", ""), "design_event");
    }
    // Resource and ad events stay unrecorded.
    world.Trace().ClearCaptured();
    proxy->TrackResourceEvent(px::ResourceFlowType::Source, "gems", 10, "level", "3");
    proxy->TrackAdEvent(px::AdAction::Show, px::AdType::Interstitial, "net", "unit");
    EXPECT_TRUE(AnalyticsRecords(world).empty());
}

}  // namespace
