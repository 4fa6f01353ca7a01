/*
 * Checks what the ad analytics report for loads, time on screen, revenue and an app killed during
 * an ad, and what custom data goes to the ad service. In the event tests, register calls go to
 * AdAnalytics while the world's clock is stepped, and the finished events land in a recording
 * sink. The app-killed tests also depend on a record in the preferences, which outlives one world
 * and is read by the next. The last tests use QuorlSdkAnalytics directly, reading its JSON back
 * and counting its invalidation callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AdAnalytics.h"
#include "ads/mediation/QuorlSdkAnalytics.h"
#include "eng/Engine.h"
#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/Analytics.h"
#include "sdk/variables/Config.h"

namespace {

using ads::max::AdAnalytics;
using ads::max::AnalyticsHelper;
using ads::vendors::MaxAdInfo;
using ads::vendors::MaxAdLoadState;
using ads::vendors::MaxErrorInfo;
using ads::vendors::MaxNetworkResponse;
using ads::vendors::MaxWaterfallInfo;

// A copy of one event's content, because the sink gets the event only by reference during the
// call.
struct Tracked {
    std::string name;
    std::string category;
    eng::Json data;
};

/// Keeps what the providers' analytics hand over.
class RecordingAnalytics final : public ads::max::IExternalAnalytics {
public:
    eng::EventToken AddCustomBannerDataInvalidated(std::function<void()>) override { return {}; }
    void RemoveCustomBannerDataInvalidated(eng::EventToken) override {}
    std::string UserId() const override { return "player"; }
    eng::Task<void> Initialize() override {
        // Counts the calls and completes at once, so an AdAnalytics initialised over this sink
        // needs no frames to finish.
        ++initialized;
        return eng::Task<void>::FromResult();
    }
    void TrackEvent(const sdk::analytics::AnalyticsEvent& e) override {
        // The category is turned into an owned string so that it stays valid after the event is
        // gone.
        events.push_back({e.EventName(), std::string(e.CategoryName()), e.GetData()});
    }
    std::string GetCustomFullScreenAdDataFor(const std::string&, const std::string&) override { return "{}"; }
    std::string GetCustomBannerDataFor(const std::string&, const std::string&) override { return "{}"; }

    std::vector<Tracked> events;
    int initialized = 0;
};

// A quarter second is exact in binary, so sums such as 1.5 or 12.5 carry no rounding error and the
// tests can compare times for equality.
constexpr float kDt = 0.25f;

class AdAnalyticsEvents : public ::testing::Test {
protected:
    eng::testing::World world;
    std::shared_ptr<RecordingAnalytics> sink = std::make_shared<RecordingAnalytics>();
    // Shares the sink with the fixture, so its events can be read directly from `sink`.
    AdAnalytics interstitial{sink, sdk::AdType::Interstitial};
};

// Error details are reported from the waterfall. Without one, code 204 and its message are left
// out: the event carries code 0 and the text "null", which is a string and not a JSON null.
TEST_F(AdAnalyticsEvents, ALoadFailureWithoutWaterfallReportsNullDetailsAndHidesTheErrorItself) {
    interstitial.RegisterAdLoadStarted("IS_Default_01");
    world.StepSeconds(1.5, kDt);
    // Six steps of 0.25 s have passed since the load started, which gives the 1500 ms expected
    // below.
    interstitial.RegisterAdLoadFailed("IS_Default_01", MaxErrorInfo{204, "No fill", std::nullopt});

    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[0].name, "load_started");
    EXPECT_EQ(sink->events[0].category, "ad_load");
    EXPECT_EQ(sink->events[0].data,
              (eng::Json{{"event_name", "load_started"}, {"ad_type", "is"}, {"ad_unit", "IS_Default_01"}}));
    EXPECT_EQ(sink->events[1].name, "load_failed");
    // Comparing the whole object also catches extra members, so an error that slipped in under
    // another key would fail here.
    EXPECT_EQ(sink->events[1].data, (eng::Json{{"event_name", "load_failed"},
                                               {"ad_type", "is"},
                                               {"ad_unit", "IS_Default_01"},
                                               {"load_time_ms", 1500},
                                               {"wf_name", "null"},
                                               {"wf_test", "null"},
                                               {"wf_latency_ms", 0},
                                               {"networks", eng::Json::array()},
                                               {"wf_error_code", 0},
                                               {"wf_error_message", "null"}}));
}

TEST_F(AdAnalyticsEvents, LoadResultsCarryTheWaterfallAndTheLoadTimerIsForgotten) {
    MaxWaterfallInfo waterfall{"Default", "control", 812, {}};
    waterfall.NetworkResponses.push_back(
        MaxNetworkResponse{"Mintegral", MaxAdLoadState::FailedToLoadAd, 300, "No fill"});
    // A missing response in the middle of the list must still produce an entry, with "null" texts
    // and zero latency, so the other networks keep their positions.
    waterfall.NetworkResponses.push_back(std::nullopt);
    waterfall.NetworkResponses.push_back(MaxNetworkResponse{"Vungle", MaxAdLoadState::AdLoaded, 512, ""});
    const eng::Json networks = eng::Json::array(
        {{{"name", "Mintegral"}, {"ad_load_state", "FailedToLoadAd"}, {"latency_ms", 300}, {"error", "No fill"}},
         {{"name", "null"}, {"ad_load_state", "null"}, {"latency_ms", 0}, {"error", ""}},
         {{"name", "Vungle"}, {"ad_load_state", "AdLoaded"}, {"latency_ms", 512}, {"error", ""}}});

    interstitial.RegisterAdLoadStarted("IS_HighValue_01");
    world.StepSeconds(2.0, kDt);
    MaxAdInfo info;
    info.WaterfallInfo = waterfall;
    // Reports 2000 ms and removes the start time kept for this unit, so the failure that follows
    // has nothing to measure from.
    interstitial.RegisterAdLoaded("IS_HighValue_01", info);
    // A second callback with no load waiting (the service may call back on its own) counts no load time.
    interstitial.RegisterAdLoadFailed("IS_HighValue_01", MaxErrorInfo{-5001, "Waterfall failed", waterfall});

    ASSERT_EQ(sink->events.size(), 3u);
    const eng::Json& loaded = sink->events[1].data;
    EXPECT_EQ(loaded["load_time_ms"], 2000);
    EXPECT_EQ(loaded["wf_name"], "Default");
    EXPECT_EQ(loaded["wf_test"], "control");
    EXPECT_EQ(loaded["wf_latency_ms"], 812);
    EXPECT_EQ(loaded["networks"], networks);
    // A successful load leaves the error members out entirely instead of sending them empty.
    EXPECT_FALSE(loaded.contains("wf_error_code"));
    const eng::Json& failed = sink->events[2].data;
    EXPECT_EQ(failed["load_time_ms"], 0);
    // With a waterfall present the error's own code and message are passed on, unlike in the test
    // without one.
    EXPECT_EQ(failed["wf_error_code"], -5001);
    EXPECT_EQ(failed["wf_error_message"], "Waterfall failed");
    EXPECT_EQ(failed["networks"], networks);
}

TEST_F(AdAnalyticsEvents, DurationLeavesOutBackgroundTimeAndReadsTheClickOnce) {
    // Moves the clock away from zero first, so a duration measured from the world's start instead
    // of the display would show up as a wrong number.
    world.StepSeconds(100.0, kDt);
    interstitial.RegisterAdDisplayed("IS_Default_01");
    world.StepSeconds(10.0, kDt);
    interstitial.RegisterAdClicked("IS_Default_01");
    world.SetPaused(true);
    world.StepSeconds(10.0, kDt);
    world.SetPaused(false);
    world.StepSeconds(10.0, kDt);
    // Confirms that the clock kept running while paused: 100 + 10 + 10 + 10. The 20 s expected
    // below therefore come from the analytics taking the paused 10 s out, not from a stopped
    // clock.
    ASSERT_DOUBLE_EQ(world.Time().unscaledTime, 130.0);
    MaxAdInfo hidden;
    hidden.NetworkName = "AppLovin";
    interstitial.RegisterAdHidden("IS_Default_01", hidden);
    // Nothing started and nothing clicked since: the next report reads none of the last ad.
    interstitial.RegisterAdDuration("IS_Default_01", "Other");

    // Displaying and clicking send nothing by themselves. Only the two duration reports arrive,
    // the first of them sent by the hide.
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[0].category, "ad_event");
    EXPECT_EQ(sink->events[0].data, (eng::Json{{"event_name", "ad_duration"},
                                               {"ad_type", "is"},
                                               {"ad_unit", "IS_Default_01"},
                                               {"duration", 20.0f},
                                               {"was_clicked", true},
                                               {"network_name", "AppLovin"}}));
    // The first report used up both the display time and the click, so one ad's values cannot leak
    // into the next ad's event.
    EXPECT_EQ(sink->events[1].data["duration"], 0.0f);
    EXPECT_EQ(sink->events[1].data["was_clicked"], false);
}

// Two worlds in turn stand for two runs of the app. They share one save directory, which is how
// the record written in the first reaches the second.
TEST(AdAnalyticsAppKilled, TheRecordOfAnAdOnScreenIsReportedOnceAtTheNextStart) {
    eng::testing::TempDir save;
    eng::WorldSettings settings = eng::testing::TestSettings();
    // The directory object is declared outside both worlds, so it still exists when the second one
    // reads it.
    settings.saveDir = save.path();
    std::string shownAt;
    {
        eng::testing::World world(settings);
        auto sink = std::make_shared<RecordingAnalytics>();
        AdAnalytics rewarded(sink, sdk::AdType::RewardedVideo);
        AdAnalytics interstitial(sink, sdk::AdType::Interstitial);
        world.StepSeconds(3.0, kDt);
        rewarded.RegisterAdShowStarted("RV_Default_01");
        // Taken in the same frame as the show, so it matches the stored time exactly. The suffix
        // mirrors the stored format.
        shownAt = world.Time().Now().ToIso() + "Z";
        // Compares the stored text itself, which fixes the member names, their order and the
        // numeric ad type that a later start has to parse.
        EXPECT_EQ(
            eng::Prefs::GetString(AnalyticsHelper::AppKilledKey),
            (eng::Json{{"AdType", 2}, {"PlacementId", "RV_Default_01"}, {"WasClicked", false}, {"Timestamp", shownAt}})
                .dump());
        // Another unit's end leaves the record alone.
        interstitial.RegisterAdDisplayFailed("IS_Default_01");
        EXPECT_TRUE(eng::Prefs::HasKey(AnalyticsHelper::AppKilledKey));
        // The world ends without the ad being hidden: the app was killed.
    }
    eng::testing::World world(settings);
    auto sink = std::make_shared<RecordingAnalytics>();
    AdAnalytics interstitial(sink, sdk::AdType::Interstitial);
    AdAnalytics rewarded(sink, sdk::AdType::RewardedVideo);
    // The interstitial side initialises first and so is the one that finds the rewarded ad's
    // record. The event must still say "rv", because the format and unit come from the record and
    // not from the reader.
    const auto first = interstitial.Initialize();
    const auto second = rewarded.Initialize();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    // Each format initialises the shared sink, so the count is two although only one event is
    // sent.
    EXPECT_EQ(sink->initialized, 2);
    ASSERT_EQ(sink->events.size(), 1u) << "reported once, by whichever format reads it first";
    EXPECT_EQ(sink->events[0].name, "app_killed_during_ad");
    EXPECT_EQ(sink->events[0].category, "ad_event");
    EXPECT_EQ(sink->events[0].data, (eng::Json{{"event_name", "app_killed_during_ad"},
                                               {"ad_type", "rv"},
                                               {"ad_unit", "RV_Default_01"},
                                               {"ad_open_timestamp", shownAt}}));
    // Removing the record once it is reported is what keeps the second format, and later starts,
    // from reporting it again.
    EXPECT_FALSE(eng::Prefs::HasKey(AnalyticsHelper::AppKilledKey));
}

TEST(AdAnalyticsAppKilled, HidingOrFailingTheAdClearsItsOwnRecordAndABrokenRecordIsDropped) {
    eng::testing::World world;
    auto sink = std::make_shared<RecordingAnalytics>();
    AdAnalytics rewarded(sink, sdk::AdType::RewardedVideo);
    rewarded.RegisterAdShowStarted("RV_Default_01");
    rewarded.RegisterAdHidden("RV_Default_01", MaxAdInfo{});
    EXPECT_FALSE(eng::Prefs::HasKey(AnalyticsHelper::AppKilledKey));
    // Writes the record without going through a show, to check that a display failure clears it
    // just as a hide does.
    rewarded.StartTrackingAppKilledDuringAd("RV_HighValue_01");
    rewarded.RegisterAdDisplayFailed("RV_HighValue_01");
    EXPECT_FALSE(eng::Prefs::HasKey(AnalyticsHelper::AppKilledKey));

    // Text that cannot be parsed must be removed and not reported, or it would be met again at
    // each start.
    eng::Prefs::SetString(AnalyticsHelper::AppKilledKey, "{not json");
    (void)rewarded.Initialize();
    EXPECT_FALSE(eng::Prefs::HasKey(AnalyticsHelper::AppKilledKey));
    // Searches by name instead of expecting an empty list, since the hide above sends its own
    // duration event.
    for (const auto& e : sink->events) EXPECT_NE(e.name, "app_killed_during_ad");
}

// A revenue of -1 marks an unknown amount. It is matched with a small tolerance and replaced by
// zero with the precision "error", while other values pass through with their precision unchanged.
TEST(ApplovinMaxAdRevenue, AnUnknownRevenueBecomesZeroWithPrecisionError) {
    struct Case {
        double revenue;
        double expectedRevenue;
        const char* expectedPrecision;
    };
    // The two middle rows bracket the tolerance: -0.99995 is 0.00005 away and counts as unknown,
    // -0.9998 is 0.0002 away and is kept even though it is negative.
    const Case cases[] = {
        {-1.0, 0.0, "error"}, {-0.99995, 0.0, "error"}, {-0.9998, -0.9998, "exact"}, {0.0125, 0.0125, "exact"}};
    for (const Case& c : cases) {
        MaxAdInfo info;
        info.AdUnitIdentifier = "RV_Default_01";
        info.NetworkName = "Vungle";
        info.Placement = "Revive";
        info.Revenue = c.revenue;
        info.RevenuePrecision = "exact";
        const sdk::AdRevenueData data = ads::max::ApplovinMaxAdRevenue::CreateAdRevenueData(info);
        EXPECT_EQ(data.Revenue, c.expectedRevenue) << c.revenue;
        EXPECT_EQ(data.Precision, c.expectedPrecision) << c.revenue;
        EXPECT_EQ(data.AdPlatform, "AppLovin");
        EXPECT_EQ(data.Currency, "USD");
        EXPECT_EQ(data.AdUnitId, "RV_Default_01");
        EXPECT_EQ(data.NetworkName, "Vungle");
        EXPECT_EQ(data.AdPlacamentName, "Revive");
        EXPECT_EQ(data.AdType, "") << "the SDK's ad tracker names the format";
    }
}

// Lists the member names in stored order, so a test can check the order explicitly and not only
// the content.
std::vector<std::string> Keys(const eng::Json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

TEST(QuorlSdkAnalyticsCustomData, FullScreenDataHasSevenMembersInOrderThenUserPropertiesByKey) {
    eng::testing::World world;
    ads::max::QuorlSdkAnalytics analytics;
    // Fifty steps of 0.25 s, which must come back as the total playtime of 12.5.
    world.StepSeconds(12.5, kDt);

    const eng::Json plain = eng::ParseJson(analytics.GetCustomFullScreenAdDataFor("IS_Default_01", "EndLevel")).value();
    // The state before any level, identifier or user property is set: unknown identifiers are JSON
    // nulls, and the level is 0.
    EXPECT_EQ(plain, (eng::Json{{"placement", "EndLevel"},
                                {"impression_id", nullptr},
                                {"verdexid", nullptr},
                                {"segment_bit_array", ""},
                                {"total_playtime", 12.5},
                                {"level", 0},
                                {"app_version", eng::testing::kTestVersion}}));

    // Set in reverse alphabetical order on purpose. The keys come back as alpha, then zeta, so
    // they are sorted and not listed in the order they were set.
    sdk::Analytics::SetUserProperty("zeta", "last");
    sdk::Analytics::SetUserProperty("alpha", "first");
    sdk::Analytics::LevelStarted(7);
    Orbane::Config::VERDEX_ID().SetValue(std::string("[\"v2\"]"));
    Orbane::Config::SegmentationIdentifiers().PlayerSegmentsId = "0101";
    const eng::Json full = eng::ParseJson(analytics.GetCustomFullScreenAdDataFor("IS_Default_01", "EndLevel")).value();
    EXPECT_EQ(Keys(full), (std::vector<std::string>{"placement", "impression_id", "verdexid", "segment_bit_array",
                                                    "total_playtime", "level", "app_version", "alpha", "zeta"}));
    // The identifier is passed on as a string that happens to hold JSON text. It must not be
    // parsed into an array.
    EXPECT_EQ(full["verdexid"], "[\"v2\"]");
    EXPECT_EQ(full["segment_bit_array"], "0101");
    EXPECT_EQ(full["level"], 7);
    EXPECT_EQ(full["alpha"], "first");
    EXPECT_EQ(full["zeta"], "last");

    // Banner data keeps only the first four members: playtime, level, version and the user
    // properties set above are all absent.
    const eng::Json banner = eng::ParseJson(analytics.GetCustomBannerDataFor("BN_Default_01", "")).value();
    EXPECT_EQ(banner, (eng::Json{{"placement", nullptr},
                                 {"impression_id", nullptr},
                                 {"verdexid", "[\"v2\"]"},
                                 {"segment_bit_array", "0101"}}));
}

}  // namespace

namespace {

TEST(QuorlSdkAnalyticsInvalidation, BannerDataIsInvalidatedByTestingChangesOnlyAfterTheSdkFirstPhase) {
    eng::testing::World world;
    ads::max::QuorlSdkAnalytics analytics;
    int invalidated = 0;
    // The count stands for how often the ad service would be told to fetch banner data again.
    analytics.AddCustomBannerDataInvalidated([&] { ++invalidated; });

    const eng::Task<void> first = analytics.Initialize();
    // A second call while the first is still waiting. Both must finish, but together they may
    // follow the testing changes only once.
    const eng::Task<void> second = analytics.Initialize();
    // A change this early is not counted, because the analytics start following the identifiers
    // only after the first phase.
    Orbane::Config::VERDEX_ID().SetValue(std::string("[\"early\"]"));
    EXPECT_FALSE(first.IsCompleted()) << "waits for the SDK's first phase";
    EXPECT_EQ(invalidated, 0);

    (void)sdk::QuorlVantle::Bridge().PreInitializeAsync();
    // The limit of 200 frames makes a phase that never completes fail the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 200 && !first.IsCompleted(); ++i) world.StepFrame(kDt);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_TRUE(analytics.Initialized());

    Orbane::Config::VERDEX_ID().SetValue(std::string("[\"v3\"]"));
    Orbane::Config::SegmentationIdentifiers().NotifyIdentifiersChanged();
    // One for each of the two sources, the identifier and the segments. If both initialise calls
    // had subscribed, this would be 4.
    EXPECT_EQ(invalidated, 2);
    EXPECT_TRUE(analytics.Initialize().IsCompleted()) << "initialised once";
    Orbane::Config::VERDEX_ID().SetValue(std::string("[\"v4\"]"));
    // The further Initialize call adds no subscription either, so one change raises the count by
    // exactly one, from 2 to 3.
    EXPECT_EQ(invalidated, 3) << "followed once, not once per call";
}

}  // namespace
