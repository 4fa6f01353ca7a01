/*
 * Drives one header bidding monitor through its banner, interstitial and rewarded faces, with fake
 * vendors that record every call as text. The fixture writes a manifest to a temporary folder,
 * builds the world over it, installs the fakes and starts the three faces, so each test begins
 * after the start has run. A test then runs pre-load steps and compares the bid requests sent to
 * Amazon, the local extra parameters handed to MAX, and the logs or trace records left in the
 * world. The derived fixtures change only the manifest.
 */
#include "ads/mediation/AmazonAdMonitor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/MediationFakes.h"
#include "ads/mediation/VendorTimeouts.h"
#include "eng/testing/TestWorld.h"

namespace {

using mediationtest::FakeAmazon;
using mediationtest::FakeMax;
// A power of two is exact in binary, so summed frames carry no rounding error and 64 of them make
// one second.
constexpr float kFrame = 1.0f / 64.0f;

// The slot names come back in the expected request texts, which shows that each format read its
// own key.
const char* kFullManifest = R"({"entries": [
  {"key": "applovin_amazon.s_android_app_id", "value": "amz-app"},
  {"key": "applovin_amazon.s_android_banner_ad_unit_id", "value": "slot-banner"},
  {"key": "applovin_amazon.s_android_interstitial_ad_unit_id", "value": "slot-inter"},
  {"key": "applovin_amazon.s_android_rewarded_video_ad_unit_id", "value": "slot-video"}]})";

/// A world whose manifest is `manifest`, with recording vendors and the one monitor, its three faces started.
class AmazonAdMonitorTest : public ::testing::Test {
protected:
    // The world's initializer already needs the folder, so this relies on `dir` being declared
    // before `world`. The fakes are also built by the time the body runs.
    explicit AmazonAdMonitorTest(const char* manifest = kFullManifest) : world(Settings(dir, manifest)) {
        // The vendors go in before the monitor is created and started, because the start itself
        // calls Amazon. The null leaves AppHarbr out.
        ads::vendors::Install(max, nullptr, amazon);
        monitor = ads::max::CreateHeaderBiddingMonitor();
        monitor->AsRewarded()->Initialize();
        monitor->AsInterstitial()->Initialize();
        monitor->AsBanner()->Initialize();
    }
    static eng::WorldSettings Settings(const eng::testing::TempDir& folder, const char* manifest) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the world is built over the folder.
        std::ofstream(folder.path() / "quorl_data.json") << manifest;
        eng::WorldSettings s = eng::testing::TestSettings();
        s.dataDir = folder.path();
        return s;
    }
    /// Runs one pre-load step of `format` for `unit` to its end (the vendor answers a frame later).
    void PreLoad(const std::string& format, const std::string& unit) {
        // Any text other than "banner" or "interstitial" runs the rewarded step.
        eng::Task<void> step = format == "banner" ? monitor->AsBanner()->BeforeAdLoadAsync(unit, sdk::BannerStyle())
                               : format == "interstitial" ? monitor->AsInterstitial()->BeforeAdLoadAsync(unit)
                                                          : monitor->AsRewarded()->BeforeAdLoadAsync(unit);
        // One frame is enough for a bid or an error. A vendor set to `Never` would fail the check
        // below, so the time-out test steps its frames itself.
        world.StepFrame(kFrame);
        EXPECT_TRUE(step.IsCompleted());
    }
    int Traced(const std::string& message) { return world.CountLogs(eng::LogLevel::Trace, message); }

    eng::testing::TempDir dir;
    eng::testing::World world;
    std::shared_ptr<FakeMax> max = std::make_shared<FakeMax>();
    std::shared_ptr<FakeAmazon> amazon = std::make_shared<FakeAmazon>();
    std::shared_ptr<ads::max::AmazonAdMonitor> monitor;
};

TEST_F(AmazonAdMonitorTest, EachFormatBidsWithItsSizeAndHandsTheAnswerToItsUnit) {
    struct Case {
        std::string format;
        std::string unit;
        FakeAmazon::Answer answer;
        std::string request;
        std::string localExtra;
        std::string traced;
    };
    const std::vector<Case> cases = {
        {"banner", "BN_Default_01", FakeAmazon::Answer::Bid, "BannerAdRequest(320x50, slot-banner, 5)",
         "SetBannerLocalExtraParameter(BN_Default_01, amazon_ad_response, AmazonAdResponse(slot-banner))",
         "Loading banner BN_Default_01..."},
        {"interstitial", "IS_Default_01", FakeAmazon::Answer::Bid, "VideoAdRequest(320x480, slot-inter, 5)",
         "SetInterstitialLocalExtraParameter(IS_Default_01, amazon_ad_response, AmazonAdResponse(slot-inter))",
         "Loading interstitial IS_Default_01..."},
        {"rewarded", "RV_Default_01", FakeAmazon::Answer::Error, "VideoAdRequest(320x480, slot-video, 5)",
         "SetRewardedAdLocalExtraParameter(RV_Default_01, amazon_ad_error, AmazonAdError(no fill))",
         "Loading rewarded video RV_Default_01..."},
    };
    // All three faces were started by the fixture, yet the vendor saw a single start.
    EXPECT_EQ(amazon->calls, std::vector<std::string>{"Initialize(amz-app)"}) << "started once for three formats";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        amazon->calls.clear();
        max->calls.clear();
        amazon->answer = c.answer;
        PreLoad(c.format, c.unit);
        // The slot is cut out of the request text between its first and last ", ". In
        // "BannerAdRequest(320x50, slot-banner, 5)" these stand at 22 and 35, so 35 - 22 - 2 = 11
        // characters from 24 give "slot-banner".
        EXPECT_EQ(amazon->calls, (std::vector<std::string>{
                                     c.request, "LoadAd(" +
                                                    c.request.substr(c.request.find(", ") + 2,
                                                                     c.request.rfind(", ") - c.request.find(", ") - 2) +
                                                    ")"}));
        // An error is handed to MAX as well, under its own key, so a refused bid still leaves one
        // parameter.
        EXPECT_EQ(max->calls, std::vector<std::string>{c.localExtra});
        EXPECT_EQ(Traced(c.traced), 1);
    }
    // The logs are not cleared between cases, so these are totals over the loop: one banner and
    // two video requests, two bids and one error.
    EXPECT_EQ(Traced("Executing AdRequest: BannerAdRequest"), 1);
    EXPECT_EQ(Traced("Executing AdRequest: VideoAdRequest"), 2);
    EXPECT_EQ(Traced("Ad load succeed"), 2);
    EXPECT_EQ(Traced("Ad load error: no fill"), 1);
}

TEST_F(AmazonAdMonitorTest, FullScreenUnitsBidOnlyOnTheirFirstLoadWhileBannersBidEveryTime) {
    PreLoad("interstitial", "IS_Default_01");
    PreLoad("interstitial", "IS_Default_01");
    PreLoad("interstitial", "IS_HighValue_01");
    PreLoad("rewarded", "RV_Default_01");
    PreLoad("rewarded", "RV_Default_01");
    PreLoad("banner", "BN_Default_01");
    PreLoad("banner", "BN_Default_01");
    // The first loads of IS_Default_01 and IS_HighValue_01 each bid and the repeat does not: the
    // limit is kept per unit, not per format or slot.
    EXPECT_EQ(amazon->Count("LoadAd(slot-inter)"), 2);
    EXPECT_EQ(amazon->Count("LoadAd(slot-video)"), 1);
    EXPECT_EQ(amazon->Count("LoadAd(slot-banner)"), 2);
}

TEST_F(AmazonAdMonitorTest, ABidThatNeverComesLetsTheLoadGoOnWithoutOneAfterTheBidTimeout) {
    amazon->answer = FakeAmazon::Answer::Never;
    eng::Task<void> step = monitor->AsBanner()->BeforeAdLoadAsync("BN_Default_01", sdk::BannerStyle());
    // Stops half a second short of the limit. The 64 frames after the first check add one second,
    // which ends about half a second past it.
    const double end = world.Time().realtime + ads::max::VendorTimeouts::BidSeconds - 0.5;
    while (world.Time().realtime < end) world.StepFrame(kFrame);
    EXPECT_FALSE(step.IsCompleted());
    for (int i = 0; i < 64; ++i) world.StepFrame(kFrame);
    ASSERT_TRUE(step.IsCompleted());
    EXPECT_TRUE(max->calls.empty()) << "no bid, no local extra parameter";
    std::vector<eng::TraceRecorder::Record> timeouts;
    for (const auto& r : world.Trace().OfKind("ad"))
        if (r["op"] == "timeout") timeouts.push_back(r);
    // Fatal on a mismatch, because the lines below index the first record.
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0]["format"], "banner");
    EXPECT_EQ(timeouts[0]["unit"], "BN_Default_01");
    EXPECT_EQ(timeouts[0]["wait"], "bid");
}

class AmazonAdMonitorWithoutSectionTest : public AmazonAdMonitorTest {
protected:
    AmazonAdMonitorWithoutSectionTest() : AmazonAdMonitorTest(R"({"entries": []})") {}
};

TEST_F(AmazonAdMonitorWithoutSectionTest, NoStartNoFullScreenBidsAndBannersLogTheMissingSlot) {
    // The base constructor started three faces, and each looked for the app id and logged its own
    // skip.
    EXPECT_EQ(Traced("Could not find Amazon App ID in manifest. Skipping initialization..."), 3);
    PreLoad("interstitial", "IS_Default_01");
    PreLoad("banner", "BN_Default_01");
    PreLoad("banner", "BN_Default_01");
    EXPECT_TRUE(amazon->calls.empty());
    EXPECT_TRUE(max->calls.empty());
    // Banners have no first-load limit, so both banner loads look for the slot and log again.
    EXPECT_EQ(Traced("Cannot find banner ad unit id in manifest. Skipping load..."), 2);
}

// The app id is present, so the vendor does start here, unlike with an empty manifest.
class AmazonAdMonitorEmptyRewardedSlotTest : public AmazonAdMonitorTest {
protected:
    AmazonAdMonitorEmptyRewardedSlotTest()
        : AmazonAdMonitorTest(R"({"entries": [
  {"key": "applovin_amazon.s_android_app_id", "value": "amz-app"},
  {"key": "applovin_amazon.s_android_rewarded_video_ad_unit_id", "value": ""}]})") {}
};

TEST_F(AmazonAdMonitorEmptyRewardedSlotTest, AnEmptySlotWarnsOnceForTheUnitsOneAttempt) {
    PreLoad("rewarded", "RV_Default_01");
    PreLoad("rewarded", "RV_Default_01");
    // The first try counts as the unit's one attempt even though no request was made, so the
    // second load passes without a warning.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Amazon Rewarded Video Ad Unit ID is empty. Skipping load..."),
              1);
    EXPECT_EQ(amazon->calls, std::vector<std::string>{"Initialize(amz-app)"});
}

}  // namespace
