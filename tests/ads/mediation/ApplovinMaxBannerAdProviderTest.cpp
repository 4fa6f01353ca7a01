/*
 * Tests the banner provider against a fake MAX vendor that records calls and answers a frame
 * later. A load creates and configures the vendor's banner at once, keeps a record for the unit,
 * then waits for that unit's callback or the load time-out. Success raises the loaded event;
 * failure, time-out or a second load of the same unit destroys the banner and drops the record.
 * Showing, style, rectangle, placement and custom data all depend on that record, so most tests
 * load first and then look at one of them.
 */
#include "ads/mediation/ApplovinMaxBannerAdProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/mediation/MediationFakes.h"
#include "ads/mediation/VendorTimeouts.h"
#include "eng/testing/TestWorld.h"
#include "sdk/core/LoggerFactory.h"

namespace {

using mediationtest::FakeMax;
constexpr float kFrame = 1.0f / 64.0f;
const std::string kUnit = "BN_Default_01";

// Is already finished when asked, so the provider's own start completes without a frame.
class ReadyInitializer : public ads::max::IMaxInitializer {
public:
    eng::Task<void> Initialize() override { return eng::Task<void>::FromResult(); }
};

/// Custom data that names its unit and placement, so a test sees which banner got which.
class NamingAnalytics final : public ads::max::IExternalAnalytics {
public:
    eng::EventToken AddCustomBannerDataInvalidated(std::function<void()> handler) override {
        return invalidated.Add(std::move(handler));
    }
    void RemoveCustomBannerDataInvalidated(eng::EventToken token) override { invalidated.Remove(token); }
    std::string UserId() const override { return "player-7"; }
    eng::Task<void> Initialize() override { return eng::Task<void>::FromResult(); }
    void TrackEvent(const sdk::analytics::AnalyticsEvent&) override {}
    std::string GetCustomFullScreenAdDataFor(const std::string&, const std::string&) override { return "{}"; }
    // Builds the text without escaping, which is enough for the plain names used here: "BN_Second"
    // and "Shop" give {"unit":"BN_Second","placement":"Shop"}.
    std::string GetCustomBannerDataFor(const std::string& unit, const std::string& placement) override {
        return "{\"unit\":\"" + unit + "\",\"placement\":\"" + placement + "\"}";
    }
    // Lets the provider subscribe as it would to real analytics. The tests call
    // `UpdateAllCustomBannerData` themselves instead of raising it.
    eng::Event<NamingAnalytics> invalidated;
};

class ApplovinMaxBannerAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads::vendors::Install(max);
        analytics = std::make_shared<ads::max::AdAnalytics>(std::make_shared<NamingAnalytics>(), sdk::AdType::Banner);
        // The monitor list is empty, so no bid or ad quality step comes between a load and its
        // vendor calls, and tests can compare those calls before any frame is stepped.
        provider = std::make_unique<ads::max::ApplovinMaxBannerAdProvider>(
            sdk::LoggerFactory::Create("Tests.Banner"), std::make_shared<ReadyInitializer>(), analytics,
            std::vector<ads::BannerAdMonitorPtr>{});
        // A fatal failure in `SetUp` makes the framework skip the test body, so no test runs on a
        // provider that did not start.
        ASSERT_TRUE(provider->InitializeAsync().IsCompleted());
        provider->AddAdLoaded([this](const sdk::AdInfoPtr& info) { loaded.push_back(info->AdUnitId()); });
        provider->AddAdLoadFailed([this](const sdk::AdInfoPtr& info) { failed.push_back(info->AdUnitId()); });
    }

    void Advance(double seconds) {
        // Aims a hair below the target, so landing on it exactly costs no extra frame.
        const double end = world.Time().realtime + seconds - 1e-9;
        while (world.Time().realtime < end) world.StepFrame(kFrame);
    }

    /// A load of `unit` that the vendor answers with `answer` (loaded or not) a frame later.
    bool LoadAnswered(const std::string& unit, bool answer) {
        // The load starts before the answer is queued, so the provider is already waiting when the
        // callback comes.
        eng::Task<bool> load = provider->LoadAdAsync(unit, "", style);
        if (answer)
            max->LoadedLater(unit);
        else
            max->FailedLater(unit);
        world.StepFrame(kFrame);
        EXPECT_TRUE(load.IsCompleted());
        // Asks for completion first, so the result of an unfinished load is never read; such a
        // load counts as failed.
        return load.IsCompleted() && load.Result();
    }

    std::vector<eng::TraceRecorder::Record> Timeouts() {
        std::vector<eng::TraceRecorder::Record> out;
        for (const auto& r : world.Trace().OfKind("ad"))
            if (r["op"] == "timeout") out.push_back(r);
        return out;
    }

    /// Error lines that start with `text` (an exception's description follows it).
    int ErrorsStartingWith(const std::string& text) {
        // A frame of zero length runs without moving the clock towards a time-out.
        world.StepFrame(0);
        int n = 0;
        for (const auto& e : world.Log().Entries())
            if (e.level == eng::LogLevel::Error && std::string_view(e.message).starts_with(text)) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the provider goes before the analytics and the
    // vendor, and the world goes last.
    eng::testing::World world;
    std::shared_ptr<FakeMax> max = std::make_shared<FakeMax>();
    std::shared_ptr<ads::max::AdAnalytics> analytics;
    std::unique_ptr<ads::max::ApplovinMaxBannerAdProvider> provider;
    sdk::BannerStyle style{sdk::BannerPosition::Bottom, eng::Color{0, 0, 0, 0}};
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
};

TEST_F(ApplovinMaxBannerAdProviderTest, FirstLoadCreatesStylesPlacesAndTagsTheBannerInOrder) {
    struct Case {
        sdk::BannerPosition position;
        eng::Color color;
        std::string placement;
        std::string maxPosition;
        std::string colorText;
        std::string placementText;
    };
    const std::vector<Case> cases = {
        {sdk::BannerPosition::Bottom, {0, 0, 0, 0}, "", "BottomCenter", "0.000000 0.000000 0.000000 0.000000", "null"},
        {sdk::BannerPosition::Top,
         {1, 0, 0, 1},
         "MainMenu",
         "TopCenter",
         "1.000000 0.000000 0.000000 1.000000",
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxPosition);
        max->calls.clear();
        eng::Task<bool> load = provider->LoadAdAsync(kUnit, c.placement, sdk::BannerStyle(c.position, c.color));
        // The order matters: the banner must exist before the calls that name it. The position is
        // sent twice, once to create the banner and once as part of the style, whose colour and
        // position calls are the same pair `SetAdStyle` sends. Without a placement name the vendor
        // gets null.
        const std::vector<std::string> expected = {
            "CreateBanner(" + kUnit + ", " + c.maxPosition + ")",
            "SetBannerExtraParameter(" + kUnit + ", adaptive_banner, true)",
            "SetBannerExtraParameter(" + kUnit + ", disable_auto_retries, true)",
            "SetBannerBackgroundColor(" + kUnit + ", " + c.colorText + ")",
            "UpdateBannerPosition(" + kUnit + ", " + c.maxPosition + ")",
            "SetBannerPlacement(" + kUnit + ", " + c.placementText + ")",
            "SetBannerCustomData(" + kUnit + ", " + analytics->MakeBannerAdCustomData(kUnit, c.placement) + ")",
        };
        EXPECT_EQ(max->calls, expected);
        EXPECT_FALSE(load.IsCompleted()) << "the load waits for the vendor's callback";
        // The record is there as soon as the banner is created, so a unit can be shown, and its
        // style read, while its load is still waiting.
        EXPECT_TRUE(provider->CanShowAd(kUnit));
        ASSERT_NE(provider->GetAdStyle(kUnit), nullptr);
        EXPECT_EQ(provider->GetAdStyle(kUnit)->Position(), c.position);

        max->LoadedLater(kUnit);
        world.StepFrame(kFrame);
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_TRUE(load.Result());
        EXPECT_EQ(loaded.back(), kUnit);
        // The next case loads the same unit, and a load of a unit that still has its record is
        // refused.
        provider->DestroyAd(kUnit);
    }
}

TEST_F(ApplovinMaxBannerAdProviderTest, AdRectIsInPixelsFromTheBottomLeftWithHalvesToEven) {
    struct Case {
        const char* name;
        // The vendor's layout is in density-independent units measured from the top. With a height
        // of 1920 pixels and density 2, a 320x50 banner at the top becomes 640x100 with its bottom
        // edge at 1920 - 0 - 100 = 1820.
        ads::vendors::MaxRect layout;
        float density;
        bool shown;
        eng::RectInt expected;
    };
    // Quarters are exact in binary, so the halves here are true halves. "halves up" also catches
    // rounding too early: with the rounded 2 and 50 the edge would be 1920 - 2 - 50 = 1868, not
    // 1869. A banner without a size gives an empty rectangle and not its bare position.
    const std::vector<Case> cases = {
        {"shown banner", {0, 0, 320, 50}, 2, true, {0, 1820, 640, 100}},
        {"hidden banner", {0, 0, 320, 50}, 2, false, {0, 0, 0, 0}},
        {"no size yet", {10, 10, 0, 0}, 2, true, {0, 0, 0, 0}},
        // Each value is rounded once, halves to the even neighbour: 0.5 -> 0, 1869.5 -> 1870, 320.5 -> 320.
        {"halves down", {0.25f, 0.25f, 160.25f, 25}, 2, true, {0, 1870, 320, 50}},
        // 1.5 -> 2, 1920 - 1.5 - 49.5 = 1869, 321.5 -> 322, 49.5 -> 50.
        {"halves up", {0.75f, 0.75f, 160.75f, 24.75f}, 2, true, {2, 1869, 322, 50}},
        {"density 3 at y", {0, 10, 320, 50}, 3, true, {0, 1920 - 30 - 150, 960, 150}},
    };
    // One load serves all cases; only the layout, the density and the visibility change between
    // them.
    ASSERT_TRUE(LoadAnswered(kUnit, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        max->layout = c.layout;
        max->density = c.density;
        if (c.shown)
            provider->ShowAd(kUnit);
        else
            provider->HideAd(kUnit);
        EXPECT_EQ(provider->GetAdRect(kUnit), c.expected);
    }
    // A unit without a record also gives the empty rectangle.
    EXPECT_EQ(provider->GetAdRect("BN_Unknown"), (eng::RectInt{}));
}

TEST_F(ApplovinMaxBannerAdProviderTest, StyleChangesOfALoadedBannerReachTheVendor) {
    provider->SetAdStyle(kUnit, sdk::BannerStyle(sdk::BannerPosition::Top, {1, 1, 1, 1}));
    EXPECT_TRUE(max->calls.empty()) << "no banner yet: the style waits for the next load";

    ASSERT_TRUE(LoadAnswered(kUnit, true));
    // Drops the load's own calls, which include a colour and a position call of their own.
    max->calls.clear();
    provider->SetAdStyle(kUnit, sdk::BannerStyle(sdk::BannerPosition::Top, {0, 0, 1, 1}));
    EXPECT_EQ(max->calls,
              (std::vector<std::string>{"SetBannerBackgroundColor(" + kUnit + ", 0.000000 0.000000 1.000000 1.000000)",
                                        "UpdateBannerPosition(" + kUnit + ", TopCenter)"}));
    // The record keeps the new style as well, so a later reader sees Top and not the Bottom it was
    // loaded with.
    EXPECT_EQ(provider->GetAdStyle(kUnit)->Position(), sdk::BannerPosition::Top);
}

TEST_F(ApplovinMaxBannerAdProviderTest, ALoadCompletesOnlyOnItsOwnUnitsCallback) {
    eng::Task<bool> load = provider->LoadAdAsync(kUnit, "", style);
    // Success and failure are both sent for the other unit, so neither kind of callback may settle
    // this load.
    max->LoadedLater("BN_Other");
    max->FailedLater("BN_Other");
    world.StepFrame(kFrame);
    EXPECT_FALSE(load.IsCompleted()) << "another unit's callbacks are not this load's";

    max->FailedLater(kUnit);
    world.StepFrame(kFrame);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
}

TEST_F(ApplovinMaxBannerAdProviderTest, AFailedLoadLeavesNoRecordSoTheNextTryOfTheUnitIsReal) {
    ASSERT_FALSE(LoadAnswered(kUnit, false));
    EXPECT_FALSE(provider->CanShowAd(kUnit));
    // The provider destroys the failed banner itself, with no call to `DestroyAd` from the test.
    EXPECT_EQ(max->Count("DestroyBanner(" + kUnit + ")"), 1);
    EXPECT_EQ(failed, std::vector<std::string>{kUnit});

    ASSERT_TRUE(LoadAnswered(kUnit, true));
    // This is the error that a refused reload logs, so none here means the retry was accepted.
    EXPECT_EQ(ErrorsStartingWith("Exception while loading a banner ad."), 0);
    // The calls are not cleared between the tries, so this counts one creation for each.
    EXPECT_EQ(max->Count("CreateBanner(" + kUnit + ", BottomCenter)"), 2);
    EXPECT_EQ(max->Count("DestroyBanner(" + kUnit + ")"), 1) << "the retry destroyed nothing";
    EXPECT_TRUE(provider->CanShowAd(kUnit));
}

TEST_F(ApplovinMaxBannerAdProviderTest, ALoadWhoseCallbackNeverComesFailsAfterTheLoadTimeout) {
    eng::Task<bool> load = provider->LoadAdAsync(kUnit, "", style);
    // Ends half a second before the limit; the one-second step that follows ends half a second
    // after it.
    Advance(ads::max::VendorTimeouts::LoadSeconds - 0.5);
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_TRUE(Timeouts().empty());

    Advance(1);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
    const auto timeouts = Timeouts();
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0]["format"], "banner");
    EXPECT_EQ(timeouts[0]["unit"], kUnit);
    EXPECT_EQ(timeouts[0]["wait"], "load");
    // A time-out has the same outcome as a reported failure: the record is gone and the failed
    // event names the unit. Only the trace record tells them apart.
    EXPECT_FALSE(provider->CanShowAd(kUnit));
    EXPECT_EQ(failed, std::vector<std::string>{kUnit});

    // A callback after the time-out belongs to no load.
    max->LoadedLater(kUnit);
    world.StepFrame(kFrame);
    // The record went with the time-out, so the late success raises no loaded event.
    EXPECT_TRUE(loaded.empty());
}

TEST_F(ApplovinMaxBannerAdProviderTest, ReloadingALoadedUnitIsRefusedAndItsBannerDestroyed) {
    ASSERT_TRUE(LoadAnswered(kUnit, true));
    eng::Task<bool> again = provider->LoadAdAsync(kUnit, "", style);
    // Complete without a frame: the refusal is thrown and caught inside the load, logged once and
    // turned into a false result.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.Result());
    EXPECT_EQ(ErrorsStartingWith("Exception while loading a banner ad."), 1);
    // The refusal costs the banner that was already loaded, so a caller has to destroy a unit
    // before loading it again.
    EXPECT_FALSE(provider->CanShowAd(kUnit));
    EXPECT_EQ(max->Count("DestroyBanner(" + kUnit + ")"), 1);
}

TEST_F(ApplovinMaxBannerAdProviderTest, ClickNamesTheRecordsPlacementAndCustomDataFollowsEveryBanner) {
    std::vector<std::string> clicks;
    provider->AddAdClicked(
        [&](const sdk::AdInfoPtr& info) { clicks.push_back(info->AdUnitId() + "/" + info->PlacementName()); });
    // Neither load is answered in this test. The records exist from the start of a load, which is
    // all that clicks and custom data need.
    eng::Task<bool> load = provider->LoadAdAsync(kUnit, "MainMenu", style);
    eng::Task<bool> other = provider->LoadAdAsync("BN_Second", "Shop", style);
    max->ClickedLater(kUnit);
    max->ClickedLater("BN_None");
    world.StepFrame(kFrame);
    // A click on a unit without a record is still passed on, with an empty placement.
    EXPECT_EQ(clicks, (std::vector<std::string>{kUnit + "/MainMenu", "BN_None/"}));

    max->calls.clear();
    provider->UpdateAllCustomBannerData();
    // Each banner gets data for its own placement, which shows that the names come from the
    // records and not from the latest load.
    EXPECT_EQ(max->calls,
              (std::vector<std::string>{
                  "SetBannerCustomData(BN_Default_01, " + analytics->MakeBannerAdCustomData(kUnit, "MainMenu") + ")",
                  "SetBannerCustomData(BN_Second, " + analytics->MakeBannerAdCustomData("BN_Second", "Shop") + ")"}));
    // The provider hands back a default token here, equal to one that was never issued.
    EXPECT_EQ(provider->AddAdRevenuePaid([](const sdk::AdRevenueData&) {}), eng::EventToken{});
}

}  // namespace
