/*
 * Checks the ad quality monitors from configuration to verdict against a fake AppHarbr vendor. A
 * test feeds catalog text to the configuration, creates the three monitors and starts them, which
 * leads to one shared vendor start. A monitor then watches a unit before its load, and validation
 * waits for the vendor's verdict on that unit or for a time-out. Results are read from the
 * vendor's recorded calls and from the world's trace, both of which grow during a test, so some
 * checks compare against an earlier count.
 */
#include "ads/mediation/AppHarbrAdMonitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AppHarbrInitializer.h"
#include "ads/mediation/MediationFakes.h"
#include "ads/mediation/VendorTimeouts.h"
#include "eng/testing/TestWorld.h"
#include "sdk/config/Config.h"
#include "sdk/config/ConfigService.h"

namespace {

using mediationtest::FakeAppHarbr;
constexpr float kFrame = 1.0f / 64.0f;

// Feeds the configuration a fixed JSON text, so a test decides every setting itself.
class CatalogText : public sdk::configuration::ICatalogProvider {
public:
    explicit CatalogText(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> GetCatalog() override { return text_; }

private:
    std::string text_;
};

// Wraps bare members in the section the monitors read: `"Enabled": true` becomes
// `{"appharbr-sdk-config": {"Enabled": true}}`. Further members must bring their own commas.
std::string Catalog(const std::string& members) { return R"({"appharbr-sdk-config": {)" + members + "}}"; }
// Has no "Enabled" member, yet the vendor is started with it, so the section counts as enabled
// unless it says otherwise.
const std::string kKeyed = R"("AndroidApiKey": "android-key", "IosApiKey": "ios-key")";

class AppHarbrAdMonitorsTest : public ::testing::Test {
protected:
    // The config types are registered before `Start` initializes the configuration that holds
    // them.
    void SetUp() override {
        ads::max::RegisterAppHarbrConfigs();
        ads::vendors::Install(nullptr, vendor);
    }
    // The configuration is reached through static functions and is not a member of the fixture, so
    // each test ends it here, while the world still exists.
    void TearDown() override { sdk::configuration::Config::Deinitialize(); }

    /// Starts the configuration over `catalog` and the three monitors, stepping until their start is over.
    void Start(const std::string& catalog) {
        eng::Task<void> config = sdk::configuration::Config::Initialize(std::make_shared<CatalogText>(catalog), {});
        while (!config.IsCompleted()) world.StepFrame(kFrame);
        // The monitors are created only once the configuration has finished loading, since their
        // start reads the key and the switches from it.
        monitors = ads::max::CreateAppHarbrMonitors();
        eng::Task<void> a = monitors.Interstitial->Initialize();
        eng::Task<void> b = monitors.Rewarded->Initialize();
        eng::Task<void> c = monitors.Banner->Initialize();
        // At 1/64 s a frame this takes 7 frames, enough for a vendor that answers and far too few
        // for one that never does. The tasks are dropped on return, but the start itself runs on.
        Advance(0.1);
        started = a.IsCompleted() && b.IsCompleted() && c.IsCompleted();
    }
    void Advance(double seconds) {
        // The small allowance lets a clock that lands on the target, or a rounding error below it,
        // count as there, so `Advance(1)` takes 64 frames and not 65.
        const double end = world.Time().realtime + seconds - 1e-9;
        while (world.Time().realtime < end) world.StepFrame(kFrame);
    }
    // Returns every block reported since the world began, oldest first.
    std::vector<eng::TraceRecorder::Record> Blocks() {
        std::vector<eng::TraceRecorder::Record> out;
        for (const auto& r : world.Trace().OfKind("analytics"))
            if (r["event"] == "appharbr_ad_blocked") out.push_back(r);
        return out;
    }
    // Joins format, unit and wait with slashes. A wait that belongs to no unit leaves the middle
    // part empty, as in "interstitial//adQualityStart".
    std::vector<std::string> Timeouts() {
        std::vector<std::string> out;
        for (const auto& r : world.Trace().OfKind("ad"))
            if (r["op"] == "timeout")
                out.push_back(r["format"].get<std::string>() + "/" + r["unit"].get<std::string>() + "/" +
                              r["wait"].get<std::string>());
        return out;
    }

    // Declared first, so it is built before the vendor and the monitors and destroyed after them.
    eng::testing::World world;
    std::shared_ptr<FakeAppHarbr> vendor = std::make_shared<FakeAppHarbr>();
    ads::max::AppHarbrMonitors monitors;
    bool started = false;
};

// Uses no fixture, because each case needs a start of its own and so a world of its own.
TEST(AppHarbrInitializerTest, StartOutcomesDecideWhetherTheMonitorsAct) {
    struct Case {
        const char* name;
        std::string members;
        FakeAppHarbr::Start start;
        bool vendorStarted;
        bool monitors;
        const char* error;
    };
    // "vendor error" is the case that keeps the two flags apart: the vendor was called, but the
    // monitors stay inert. The first two cases stop before the vendor is reached.
    const std::vector<Case> cases = {
        {"disabled", R"("Enabled": false, )" + kKeyed, FakeAppHarbr::Start::Success, false, false, nullptr},
        {"no key", R"("Enabled": true)", FakeAppHarbr::Start::Success, false, false,
         "AndroidApiKey not set in AppHarbrSdkConfig."},
        {"vendor error", kKeyed, FakeAppHarbr::Start::Error, true, false,
         "AppHarbr initialization failed with error: bad key"},
        {"started", kKeyed, FakeAppHarbr::Start::Success, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World fresh;  // the start is once per world
        ads::max::RegisterAppHarbrConfigs();
        auto vendor = std::make_shared<FakeAppHarbr>();
        ads::vendors::Install(nullptr, vendor);
        vendor->calls.clear();
        vendor->start = c.start;
        eng::Task<void> config =
            sdk::configuration::Config::Initialize(std::make_shared<CatalogText>(Catalog(c.members)), {});
        while (!config.IsCompleted()) fresh.StepFrame(kFrame);
        auto m = ads::max::CreateAppHarbrMonitors();
        eng::Task<void> init = m.Interstitial->Initialize();
        fresh.StepFrame(kFrame);
        ASSERT_TRUE(init.IsCompleted());
        // True in all four cases, even when disabled or failed: it says that the start is over,
        // not that it worked. `CanMonitor` tells the two apart.
        EXPECT_TRUE(ads::max::AppHarbrInitializer::Initialized());
        EXPECT_EQ(!vendor->calls.empty(), c.vendorStarted);
        if (c.vendorStarted) {
            EXPECT_EQ(vendor->calls.front(), "Initialize(20)");
            EXPECT_EQ(vendor->config->AndroidKey, "android-key");
        }
        EXPECT_EQ(m.Interstitial->CanMonitor(), c.monitors);
        if (c.error) {
            EXPECT_EQ(fresh.CountLogs(eng::LogLevel::Error, c.error), 1);
        }

        // Inert monitors watch nothing and let every load and show through at once.
        vendor->calls.clear();
        // The watch call is recorded within this call, as no frame is stepped before the checks
        // below.
        m.Interstitial->BeforeAdLoadAsync("IS_Default_01");
        eng::Task<bool> valid = m.Interstitial->ValidateAdLoadAsync("IS_Default_01");
        if (!c.monitors) {
            EXPECT_TRUE(vendor->calls.empty());
            ASSERT_TRUE(valid.IsCompleted());
            EXPECT_TRUE(valid.Result());
        } else {
            EXPECT_EQ(vendor->calls, std::vector<std::string>{"WatchInterstitial(IS_Default_01)"});
            EXPECT_FALSE(valid.IsCompleted()) << "an acting monitor waits for the verdict";
        }
        // Ends this case's configuration before the next turn of the loop initializes another.
        sdk::configuration::Config::Deinitialize();
    }
}

TEST_F(AppHarbrAdMonitorsTest, AStartThatNeverAnswersTimesOutAndLeavesTheMonitorsInert) {
    vendor->start = FakeAppHarbr::Start::Never;
    Start(Catalog(kKeyed));
    EXPECT_FALSE(started);
    EXPECT_EQ(vendor->Count("Initialize(20)"), 1) << "the three monitors share one start";
    // `Start` has already used up 0.1 s, so a wait of the full limit ends just beyond it.
    Advance(ads::max::VendorTimeouts::AdQualityInitializeSeconds);
    EXPECT_TRUE(ads::max::AppHarbrInitializer::Initialized());
    EXPECT_FALSE(ads::max::AppHarbrInitializer::InitializedSuccessfully());
    // The interstitial monitor was started first, so the shared wait is traced under its format,
    // once and without a unit.
    EXPECT_EQ(Timeouts(), std::vector<std::string>{"interstitial//adQualityStart"});
    EXPECT_FALSE(monitors.Banner->CanMonitor());
}

TEST_F(AppHarbrAdMonitorsTest, ValidationFollowsTheVerdictOfTheUnitsCurrentLoad) {
    struct Case {
        const char* verdict;
        bool valid;
        bool reported;
        bool timedOut;
    };
    const std::vector<Case> cases = {
        {"analyzed", true, false, false},
        {"blocked", false, true, false},
        {"never", true, false, true},
    };
    Start(Catalog(kKeyed));
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        // Each case gets its own unit, such as "IS_blocked", because all cases share one world and
        // a unit is watched only on its first load.
        const std::string unit = std::string("IS_") + c.verdict;
        const size_t blocksBefore = Blocks().size();
        monitors.Interstitial->BeforeAdLoadAsync(unit);
        EXPECT_EQ(vendor->Count("WatchInterstitial(" + unit + ")"), 1);
        eng::Task<bool> valid = monitors.Interstitial->ValidateAdLoadAsync(unit);
        if (std::string(c.verdict) == "analyzed") vendor->AnalyzedLater(unit);
        if (std::string(c.verdict) == "blocked") vendor->BlockedLater(unit);
        Advance(ads::max::VendorTimeouts::AdQualityVerdictSeconds - 0.5);
        // Half a second before the limit, the two cases with a verdict are done and only "never"
        // still waits.
        EXPECT_EQ(valid.IsCompleted(), !c.timedOut);
        Advance(1);
        ASSERT_TRUE(valid.IsCompleted());
        // A missing verdict lets the ad through; only a block refuses it.
        EXPECT_EQ(valid.Result(), c.valid);
        const auto blocks = Blocks();
        // Fatal on a mismatch, because `back()` below needs a record to exist.
        ASSERT_EQ(blocks.size(), blocksBefore + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(blocks.back()["ad_unit_id"], unit);
            EXPECT_EQ(blocks.back()["ad_type"], "Interstitial");
            EXPECT_EQ(blocks.back()["category"], "ad_event");
        }
        const auto timeouts = Timeouts();
        EXPECT_EQ(std::count(timeouts.begin(), timeouts.end(), "interstitial/" + unit + "/adQualityVerdict"),
                  c.timedOut ? 1 : 0);

        // The unit's next load is not watched again, and a verdict that comes first is kept.
        monitors.Interstitial->BeforeAdLoadAsync(unit);
        vendor->AnalyzedLater(unit);
        world.StepFrame(kFrame);
        EXPECT_EQ(vendor->Count("WatchInterstitial(" + unit + ")"), 1);
        // The verdict arrived before this call, so the task is complete at once. For "IS_blocked"
        // it also shows that the old block does not carry over to the next load.
        eng::Task<bool> next = monitors.Interstitial->ValidateAdLoadAsync(unit);
        ASSERT_TRUE(next.IsCompleted());
        EXPECT_TRUE(next.Result());
    }
}

TEST_F(AppHarbrAdMonitorsTest, EachMonitorHearsOnlyItsOwnUnitsAndALateBlockIsStillReported) {
    Start(Catalog(kKeyed));
    monitors.Rewarded->BeforeAdLoadAsync("RV_Default_01");
    eng::Task<bool> rewarded = monitors.Rewarded->ValidateAdLoadAsync("RV_Default_01");
    // Both verdicts arrive in one frame, in this order. The first settles the validation, and the
    // block behind it can only be reported.
    vendor->AnalyzedLater("RV_Default_01");
    vendor->BlockedLater("RV_Default_01");
    vendor->BlockedLater("IS_Unwatched");
    world.StepFrame(kFrame);
    ASSERT_TRUE(rewarded.IsCompleted());
    EXPECT_TRUE(rewarded.Result()) << "the first verdict stands";
    const auto blocks = Blocks();
    // One report for two blocks: no monitor watched IS_Unwatched, so nobody reports it.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]["ad_type"], "Rewarded");
}

TEST_F(AppHarbrAdMonitorsTest, AFullScreenAdBlockedAtShowIsRefusedAndReportedEachTime) {
    Start(Catalog(kKeyed));
    vendor->states["IS_Default_01"] = ads::vendors::AppHarbrAdState::Blocked;
    vendor->states["RV_Default_01"] = ads::vendors::AppHarbrAdState::Blocked;
    // Nothing was loaded or watched here, so the refusal comes from the state the vendor gives for
    // the unit at show time.
    EXPECT_FALSE(monitors.Interstitial->ValidateAdCanShow("IS_Default_01"));
    EXPECT_FALSE(monitors.Interstitial->ValidateAdCanShow("IS_Default_01"));
    EXPECT_FALSE(monitors.Rewarded->ValidateAdCanShow("RV_Default_01"));
    EXPECT_TRUE(monitors.Interstitial->ValidateAdCanShow("IS_HighValue_01"));
    world.StepFrame(kFrame);
    std::vector<std::string> types;
    for (const auto& b : Blocks()) types.push_back(b["ad_type"].get<std::string>());
    // Two entries for the same interstitial show that repeated refusals are not merged.
    EXPECT_EQ(types, (std::vector<std::string>{"Interstitial", "Interstitial", "Rewarded"}));
}

TEST_F(AppHarbrAdMonitorsTest, ABannerIsWatchedAgainAfterItWasConsumed) {
    Start(Catalog(kKeyed));
    const sdk::BannerStyle top(sdk::BannerPosition::Top, {});
    const sdk::BannerStyle bottom(sdk::BannerPosition::Bottom, {});
    monitors.Banner->BeforeAdLoadAsync("BN_Default_01", top);
    monitors.Banner->BeforeAdLoadAsync("BN_Default_01", top);
    monitors.Banner->AdLoadConsumed("BN_Default_01");
    monitors.Banner->BeforeAdLoadAsync("BN_Default_01", bottom);
    // The second load adds no watch while the first one stands. Consuming the load ends the watch,
    // so the next load registers anew and passes its own position.
    EXPECT_EQ(vendor->calls,
              (std::vector<std::string>{"Initialize(20)", "WatchBanner(BN_Default_01, TopCenter)",
                                        "UnwatchBanner(BN_Default_01)", "WatchBanner(BN_Default_01, BottomCenter)"}));
}

TEST_F(AppHarbrAdMonitorsTest, BannerMonitoringOffLeavesBannersAloneButNotFullScreenAds) {
    // The added member starts with a comma because it is joined to the two keys.
    Start(Catalog(kKeyed + R"(, "MonitorBannerAds": false)"));
    monitors.Banner->BeforeAdLoadAsync("BN_Default_01", sdk::BannerStyle());
    eng::Task<bool> banner = monitors.Banner->ValidateAdLoadAsync("BN_Default_01");
    ASSERT_TRUE(banner.IsCompleted());
    EXPECT_TRUE(banner.Result());
    monitors.Interstitial->BeforeAdLoadAsync("IS_Default_01");
    // The list is exact, so it also shows that no banner watch was made.
    EXPECT_EQ(vendor->calls, (std::vector<std::string>{"Initialize(20)", "WatchInterstitial(IS_Default_01)"}));
}

}  // namespace
