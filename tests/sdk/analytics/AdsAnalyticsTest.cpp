/*
 * Drives the ad tracking with fakes and checks what it sends out. A test raises an event on a fake
 * ads layer, and the tracker's answer is read in two places: the "analytics" and "ad_revenue"
 * records of the world's trace, and the log of a fake attribution service. Prefs hold the counts
 * that outlive a session, so two of the tests run a second world over the same save directory.
 * Other tests leave the tracker out and work directly on the ad-view manager, the milestone
 * counter or the event objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/prefs/Prefs.h"
#include "eng/testing/FakeEvent.h"
#include "eng/testing/TestWorld.h"
#include "sdk/ads/AdFrontEnds.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/config/Config.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/analytics/AdProviderShowRequest.h"
#include "sdk/core/analytics/AdShowFailed.h"
#include "sdk/core/analytics/AdTrackerEvents.h"
#include "sdk/core/analytics/AdsAnalytics.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/AnalyticsRecord.h"
#include "sdk/core/analytics/AttributionAdViewEventManager.h"
#include "sdk/core/analytics/AttributionEventCounter.h"
#include "sdk/core/analytics/GameplayClock.h"
#include "sdk/core/analytics/PlayerMonetizationProfile.h"
#include "sdk/core/analytics/RewardedAdSuggested.h"
#include "sdk/core/analytics/UserTriesToShowAnAd.h"

namespace {

using sdk::AdInfoPtr;
using sdk::AdRevenueData;

// ---- fakes of the ads layer: every event can be raised by the test ----

template <class Base>
class FakeFullScreenProvider : public Base {
public:
    // The interstitial and the rewarded provider declare the same handlers, so one template
    // overrides them for either base. Nothing in the fake raises these events by itself.
    eng::testing::FakeEvent<const AdInfoPtr&> loaded, loadFailed, shown, showFailed, hidden, clicked;
    eng::testing::FakeEvent<const AdRevenueData&> revenuePaid;

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return loaded.Add(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { loaded.Remove(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return loadFailed.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { loadFailed.Remove(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler h) override { return shown.Add(std::move(h)); }
    void RemoveAdShown(eng::EventToken t) override { shown.Remove(t); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler h) override { return showFailed.Add(std::move(h)); }
    void RemoveAdShowFailed(eng::EventToken t) override { showFailed.Remove(t); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler h) override { return hidden.Add(std::move(h)); }
    void RemoveAdHidden(eng::EventToken t) override { hidden.Remove(t); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler h) override { return clicked.Add(std::move(h)); }
    void RemoveAdClicked(eng::EventToken t) override { clicked.Remove(t); }
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler h) override { return revenuePaid.Add(std::move(h)); }
    void RemoveAdRevenuePaid(eng::EventToken t) override { revenuePaid.Remove(t); }
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
    // No ad is ever ready: CanShowAd and loading answer false, and ShowAd does nothing, so a test
    // sees no events but those it raises.
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&, const std::string&) override {}
    eng::Task<bool> LoadAdAsync(const std::string&) override { return eng::Task<bool>::FromResult(false); }
};

// Adds the one event the rewarded format has beyond the shared ones: a reward, raised with the ad
// and a reward pointer that may be null.
class FakeRewardedProvider final : public FakeFullScreenProvider<sdk::IRewardedAdProvider> {
public:
    eng::testing::FakeEvent<const AdInfoPtr&, const sdk::AdRewardPtr&> rewardEarned;
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler h) override { return rewardEarned.Add(std::move(h)); }
    void RemoveAdRewardEarned(eng::EventToken t) override { rewardEarned.Remove(t); }
};

// A banner has no shown, hidden or show-failed event here, so it doesn't fit the full-screen
// template and repeats the handlers they share.
class FakeBannerProvider final : public sdk::IBannerAdProvider {
public:
    eng::testing::FakeEvent<const AdInfoPtr&> loaded, loadFailed, clicked;
    eng::testing::FakeEvent<const AdRevenueData&> revenuePaid;
    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return loaded.Add(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { loaded.Remove(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return loadFailed.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { loadFailed.Remove(t); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler h) override { return clicked.Add(std::move(h)); }
    void RemoveAdClicked(eng::EventToken t) override { clicked.Remove(t); }
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler h) override { return revenuePaid.Add(std::move(h)); }
    void RemoveAdRevenuePaid(eng::EventToken t) override { revenuePaid.Remove(t); }
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&) override {}
    void HideAd(const std::string&) override {}
    void DestroyAd(const std::string&) override {}
    std::shared_ptr<const sdk::IReadOnlyBannerStyle> GetAdStyle(const std::string&) override { return nullptr; }
    void SetAdStyle(const std::string&, const sdk::IReadOnlyBannerStyle&) override {}
    eng::Task<bool> LoadAdAsync(const std::string&, const std::string&, const sdk::IReadOnlyBannerStyle&) override {
        return eng::Task<bool>::FromResult(false);
    }
    eng::RectInt GetAdRect(const std::string&) override { return {}; }
};

// One object plays both the front end and its event source: Events() returns itself. Its
// loadFailed is separate from the one in FakeBannerProvider, which lets a test tell which of the
// two the tracker listens to.
class FakeBannerAds final : public sdk::IBannerAds, public sdk::IBannerAdEvents {
public:
    eng::testing::FakeEvent<const AdInfoPtr&> loaded, loadFailed;
    sdk::BannerStyle style;
    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return loaded.Add(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { loaded.Remove(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return loadFailed.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { loadFailed.Remove(t); }
    sdk::IBannerAdEvents& Events() override { return *this; }
    sdk::IBannerStyle& AdStyle() override { return style; }
    void LoadAd(const std::string&) override {}
    void ShowAd() override {}
    void HideAd() override {}
    eng::RectInt GetAdRect() override { return {}; }
    void DestroyAd() override {}
};

/// Only what the tracker reaches: the providers and the banner front end's events.
class FakeAdverts final : public sdk::IAdverts {
public:
    FakeFullScreenProvider<sdk::IInterstitialAdProvider> interstitial;
    FakeRewardedProvider rewarded;
    FakeBannerProvider banner;
    FakeBannerAds bannerAds;

    // The return type is a reference, so there is no null to give back; throwing makes an
    // unexpected use of these front ends fail loudly.
    sdk::IRewardedAds& Rewarded() override { throw std::logic_error("not used by the tracker"); }
    sdk::IInterstitialAds& Interstitial() override { throw std::logic_error("not used by the tracker"); }
    sdk::IBannerAds& Banner() override { return bannerAds; }
    sdk::IInterstitialAdProvider& InterstitialAdProvider() override { return interstitial; }
    sdk::IRewardedAdProvider& RewardedAdProvider() override { return rewarded; }
    sdk::IBannerAdProvider& BannerAdProvider() override { return banner; }
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
};

/// The attribution back end: every event, with its partner parameters when it has some.
struct AttributionLog final : sdk::analytics::IAttributionService {
    // Calls back before returning, so no frames have to pass before the service reports itself
    // ready.
    void Initialize(std::function<void()> initialized) override { initialized(); }
    void TrackAttributionEvent(const std::string& name, const eng::Json&) override { events.push_back(name); }
    void TrackAttributionEventWithPartnerParameters(const std::string& name, const eng::Json& partner,
                                                    const eng::Json&) override {
        // Such an event goes into both lists, a plain one only into events, so the same index in
        // the two need not mean the same event.
        events.push_back(name);
        partners.push_back(partner);
    }
    std::vector<std::string> events;
    std::vector<eng::Json> partners;
};

/// The world's SDK pieces the tracker needs: the configuration service over `catalog`, attribution captured,
/// and the tracker following the fake ads layer. "analytics" records the tracked events' names in order.
class AdsTrackerWorld {
public:
    explicit AdsTrackerWorld(const std::filesystem::path& saveDir = {}, std::string catalog = "{}")
        : world(Settings(saveDir)) {
        sdk::QuorlVantle::Bridge().AddAttributionService(attribution);
        sdk::analytics::GameplayClock::Current();  // made as the SDK starts
        auto init = sdk::configuration::Config::Initialize(std::make_shared<Catalog>(std::move(catalog)), {});
        // Initialization may need frames to finish. The bound of 100 steps of 0.25, 25 seconds of
        // world time, turns a start that never completes into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 100 && !init.IsCompleted(); ++i) world.StepFrame(0.25f);
        // A task can be complete and faulted at once, so both are checked. EXPECT is used because
        // ASSERT returns from the function in a way that a constructor doesn't allow.
        EXPECT_TRUE(init.IsCompleted() && !init.IsFaulted());
        // Service() is dereferenced, so this has to wait until the configuration has started.
        sdk::Analytics::Ads().Initialize(adverts, *sdk::configuration::Config::Service());
    }

    /// The tracked ad events (not the design events), in order.
    std::vector<eng::Json> AdEvents() {
        // The trace also holds design events and level starts under "analytics"; the category
        // tells them apart.
        std::vector<eng::Json> records;
        for (const eng::Json& r : world.Trace().OfKind("analytics"))
            if (r["category"] == "ad_event") records.push_back(r);
        return records;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const eng::Json& r : AdEvents()) names.push_back(r["event"]);
        return names;
    }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const eng::Json& r : world.Trace().OfKind("analytics"))
            if (r["category"] == "design_event") names.push_back(r["event"]);
        return names;
    }
    static AdInfoPtr Ad(const std::string& placement) { return sdk::BasicAdInfo::Make("RV_Default_01", placement); }
    // Raised with a null reward, so counting must not depend on what was earned.
    void Reward(const std::string& placement) {
        eng::testing::Raise(adverts.rewarded.rewardEarned, Ad(placement), nullptr);
    }
    void Interstitial(const std::string& placement) { eng::testing::Raise(adverts.interstitial.shown, Ad(placement)); }
    // Takes the event by reference, so one helper serves all formats. AdType stays unset, so the
    // format named in the results has to come from the tracker.
    void Revenue(eng::testing::FakeEvent<const AdRevenueData&>& source, double revenue, std::string currency = "USD") {
        AdRevenueData r;
        r.Revenue = revenue;
        r.Currency = std::move(currency);
        eng::testing::Raise(source, r);
    }
    // Hands over the names and empties the list, so each call gives only the events since the last
    // one. The partner records stay.
    std::vector<std::string> TakeAttribution() { return std::exchange(attribution->events, {}); }

    // Members are built in this order, and all of them before the constructor's body, which
    // already uses adverts and attribution. They go in reverse order, so the world outlives the
    // fakes.
    eng::testing::World world;
    FakeAdverts adverts;
    std::shared_ptr<AttributionLog> attribution = std::make_shared<AttributionLog>();

private:
    class Catalog final : public sdk::configuration::ICatalogProvider {
    public:
        explicit Catalog(std::string text) : text_(std::move(text)) {}
        std::optional<std::string> GetCatalog() override { return text_; }

    private:
        std::string text_;
    };
    // Static, because it runs in the initializer list, before the object's members exist.
    static eng::WorldSettings Settings(const std::filesystem::path& saveDir) {
        eng::WorldSettings s = eng::testing::TestSettings();
        s.saveDir = saveDir;
        return s;
    }
};

// Follows four rewards over two sessions. The first gives a session event and an ever event, the
// second neither. The third has no placement and gives no first-time event. After the restart the
// session event comes again, but not the ever event, whose mark was saved.
TEST(AdsAnalyticsRewards, FirstTimeEventsComeOncePerSessionAndOncePerInstall) {
    eng::testing::TempDir save;
    {
        AdsTrackerWorld t(save.path());
        t.Reward("Revive");
        t.Reward("Revive");
        t.Reward("");
        EXPECT_EQ(t.Events(),
                  (std::vector<std::string>{"rewarded_ad_first_taken_session", "rewarded_ad_first_taken_ever",
                                            "rewarded_ad_taken", "rewarded_ad_taken", "rewarded_ad_taken"}));
        // The second reward adds count_2rv_watched because 2 is even; 1 and 3 add nothing.
        EXPECT_EQ(t.DesignEvents(), (std::vector<std::string>{"count_rv-is_watched", "count_rv-is_watched",
                                                              "count_2rv_watched", "count_rv-is_watched"}));
        // Read it reward by reward: two names for the first, four for the second, two for the
        // third. The milestone RV_watched_2 comes ahead of its reward's other names.
        EXPECT_EQ(t.TakeAttribution(),
                  (std::vector<std::string>{"rv_watched", "count_rv-is_watched",  //
                                            "RV_watched_2", "rv_watched", "count_rv-is_watched", "count_2rv_watched",
                                            "rv_watched", "count_rv-is_watched"}));
        EXPECT_EQ(eng::Prefs::GetInt(sdk::analytics::AdsAnalytics::PlacementKey(
                      sdk::analytics::AdsAnalytics::RewardedADFirstTimeTakenEverKey, "Revive")),
                  1);
        EXPECT_EQ(sdk::Analytics::RewardedAdsWatched(), 3);
        EXPECT_EQ(t.AdEvents().back()["placement_name"], "") << "a reward without placement still counts as taken";
        // Writes the prefs to the save directory before this world ends, so that the second world
        // can read the first-time marks and the count.
        eng::Prefs::Save();
    }
    AdsTrackerWorld t(save.path());
    t.Reward("Revive");
    EXPECT_EQ(t.Events(), (std::vector<std::string>{"rewarded_ad_first_taken_session", "rewarded_ad_taken"}));
    EXPECT_EQ(t.TakeAttribution(), (std::vector<std::string>{"rv_watched", "count_rv-is_watched", "count_2rv_watched"}))
        << "the fourth lifetime reward is even; no milestone at 4";
    EXPECT_EQ(sdk::Analytics::RewardedAdsWatched(), 4) << "the ads history is kept with the analytics record";
}

TEST(AdsAnalyticsInterstitials, ShownInterstitialsCountMilestonesFirstWatchAndEveryOtherOne) {
    AdsTrackerWorld t;
    // No level is started in this test, hence the level_id of 0, and these 30 seconds come back as
    // gameplay_seconds.
    t.world.StepSeconds(30.0, 0.25f);
    t.Interstitial("EndLevel");
    EXPECT_EQ(t.TakeAttribution(), (std::vector<std::string>{"IS_watched_1", "is_watched", "count_rv-is_watched"}));
    const auto records = t.world.Trace().OfKind("analytics");
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"interstitial_ad_show_succeeded", "interstitial_ad_first_watched_ever",
                                               "count_rv-is_watched"}));
    EXPECT_EQ(records[1]["gameplay_seconds"], 30);
    EXPECT_EQ(records[1]["ad_type"], "interstitial");
    EXPECT_EQ(records[1]["level_id"], 0);

    t.Interstitial("EndLevel");
    t.Interstitial("EndLevel");
    // Throws away the events of the second and third ad, so the next check sees the fourth alone:
    // 4 is even, which brings count_2is_watched.
    t.TakeAttribution();
    t.Interstitial("EndLevel");
    EXPECT_EQ(t.TakeAttribution(), (std::vector<std::string>{"is_watched", "count_rv-is_watched", "count_2is_watched"}))
        << "the fourth interstitial passes no milestone";
    EXPECT_EQ(sdk::Analytics::InterstitialAdsWatched(), 4);
    EXPECT_EQ(std::ranges::count(t.Events(), "interstitial_ad_first_watched_ever"), 1);
}

TEST(AdsAnalyticsSubscriptions, EachProviderEventBecomesItsTrackerEvent) {
    AdsTrackerWorld t;
    // If a second start subscribed again, each raised event would be recorded twice and the size
    // check below would fail.
    sdk::Analytics::Ads().Initialize(t.adverts, *sdk::configuration::Config::Service());  // started once only
    sdk::Analytics::LevelStarted(3);
    const AdInfoPtr ad = AdsTrackerWorld::Ad("Shop");
    eng::testing::Raise(t.adverts.banner.clicked, ad);
    eng::testing::Raise(t.adverts.bannerAds.loadFailed, ad);
    eng::testing::Raise(t.adverts.interstitial.loaded, ad);
    eng::testing::Raise(t.adverts.interstitial.loadFailed, ad);
    eng::testing::Raise(t.adverts.interstitial.clicked, ad);
    eng::testing::Raise(t.adverts.interstitial.showFailed, ad);
    eng::testing::Raise(t.adverts.interstitial.hidden, ad);
    eng::testing::Raise(t.adverts.rewarded.shown, ad);
    eng::testing::Raise(t.adverts.rewarded.showFailed, ad);
    eng::testing::Raise(t.adverts.rewarded.hidden, ad);
    eng::testing::Raise(t.adverts.banner.loadFailed, ad);  // the provider's own failure is not the front end's

    auto records = t.world.Trace().OfKind("analytics");
    records.erase(records.begin());  // the level start
    struct Expected {
        const char* event;
        const char* placement;
        eng::Json level;
    };
    // Eleven events are raised and ten are expected, because the last leaves no record. A null
    // level marks the banner rows, which must lack the level_id key altogether. The interstitial's
    // ready and load-failed rows carry an empty placement although the ad raised with them says
    // Shop.
    const Expected expected[] = {{"banner_ad_clicked", "Shop", nullptr}, {"banner_ad_load_failed", "Shop", nullptr},
                                 {"interstitial_ad_ready", "", 3},       {"interstitial_ad_load_failed", "", 3},
                                 {"interstitial_ad_clicked", "Shop", 3}, {"interstitial_ad_show_failed", "Shop", 3},
                                 {"interstitial_ad_closed", "Shop", 3},  {"rewarded_ad_opened", "Shop", 3},
                                 {"rewarded_ad_show_failed", "Shop", 3}, {"rewarded_ad_closed", "Shop", 3}};
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]["event"], expected[i].event);
        EXPECT_EQ(records[i]["category"], "ad_event");
        EXPECT_EQ(records[i]["placement_name"], expected[i].placement) << expected[i].event;
        EXPECT_EQ(records[i]["impression_id"], nullptr);
        if (expected[i].level.is_null())
            EXPECT_FALSE(records[i].contains("level_id")) << "banner events carry no level";
        else
            EXPECT_EQ(records[i]["level_id"], expected[i].level) << expected[i].event;
    }
}

TEST(AdsAnalyticsRevenue, RevenueIsNamedByFormatAndPassedToTheProfileTheBackEndsAndAttribution) {
    AdsTrackerWorld t;
    t.Revenue(t.adverts.rewarded.revenuePaid, 0.02);
    t.Revenue(t.adverts.banner.revenuePaid, 0.01);
    const auto revenues = t.world.Trace().OfKind("ad_revenue");
    ASSERT_EQ(revenues.size(), 2u);
    EXPECT_EQ(revenues[0]["ad_type"], "rewarded_video");
    EXPECT_EQ(revenues[1]["ad_type"], "banner");
    // Both formats add to one total: 0.02 + 0.01. The double comparison allows for the rounding of
    // such a sum.
    EXPECT_DOUBLE_EQ(sdk::analytics::PlayerMonetizationProfile::Current().TotalAdRevenue(), 0.03);
    // The amounts are passed to attribution as text. Both arrive one by one, so with the "{}"
    // catalog the settings hold neither back.
    EXPECT_EQ(t.attribution->partners,
              (std::vector<eng::Json>{{{"ad_type", "rewarded_video"}, {"revenue", "0.02"}, {"currency", "USD"}},
                                      {{"ad_type", "banner"}, {"revenue", "0.01"}, {"currency", "USD"}}}));
}

// ---- "af_ad_view" ----

/// A handle whose record the test replaces, as a catalog update would.
class SettableHandle final : public sdk::configuration::IConfigHandle<sdk::analytics::AttributionConfig> {
public:
    // The callback is dropped and never called, so a record changed by Set() reaches the manager
    // only if it looks through the handle again.
    eng::EventToken AddUpdateAvailable(std::function<void()>) override { return {}; }
    void RemoveUpdateAvailable(eng::EventToken) override {}
    const std::shared_ptr<const sdk::analytics::AttributionConfig>& Config() const override { return config; }
    void UpdateConfig() override {}
    void Set(int cadence, double threshold, bool enabled = true) {
        auto c = std::make_shared<sdk::analytics::AttributionConfig>();
        c->InterstitialSettings = {enabled, cadence, threshold};
        c->BannerSettings = {enabled, cadence, threshold};
        config = c;
    }
    std::shared_ptr<const sdk::analytics::AttributionConfig> config =
        std::make_shared<sdk::analytics::AttributionConfig>();
};

// Feeds revenues straight to the manager, past the tracker, and reads what was sent from the
// partner parameters. With a cadence above 1 the manager keeps a count and a sum for each ad type
// in Prefs, so a series continues across calls and across a changed setting.
class AttributionAdViewEvents : public ::testing::Test {
protected:
    void Revenues(std::initializer_list<double> revenues, const char* type = "interstitial",
                  const char* currency = "USD") {
        for (double r : revenues) {
            AdRevenueData data;
            data.AdType = type;
            data.Revenue = r;
            data.Currency = currency;
            manager.OnAdRevenue(data);
        }
    }
    std::vector<std::string> SentRevenues() const {
        std::vector<std::string> sent;
        for (const eng::Json& p : attribution->partners) sent.push_back(p["revenue"]);
        return sent;
    }

    eng::testing::World world;
    std::shared_ptr<AttributionLog> attribution = [] {
        auto log = std::make_shared<AttributionLog>();
        sdk::QuorlVantle::Bridge().AddAttributionService(log);
        return log;
    }();
    std::shared_ptr<SettableHandle> handle = std::make_shared<SettableHandle>();
    sdk::analytics::AttributionAdViewEventManager manager{handle};
};

// The threshold is inclusive: of 0.04, 0.05 and 0.2 only the first is held back.
TEST_F(AttributionAdViewEvents, ACadenceOfOneSendsEachRevenueFromTheThreshold) {
    handle->Set(1, 0.05);
    Revenues({0.04, 0.05, 0.2});
    EXPECT_EQ(SentRevenues(), (std::vector<std::string>{"0.05", "0.2"}));
    EXPECT_EQ(attribution->events, (std::vector<std::string>{"af_ad_view", "af_ad_view"}));
    EXPECT_EQ(attribution->partners[0],
              (eng::Json{{"ad_type", "interstitial"}, {"revenue", "0.05"}, {"currency", "USD"}}));
    EXPECT_FALSE(eng::Prefs::HasKey(sdk::analytics::AttributionAdViewEventManager::DisplayKey("interstitial")))
        << "nothing is accumulated at cadence 1";
}

// The threshold is compared with the sum, not with single revenues. 0.25 + 0.5 + 0.125 gives
// 0.875, which passes a threshold of 0. The same three against 1.0 send nothing, yet the sum
// returns to 0, so the amount isn't carried into the next round. The fractions are exact in
// binary, which keeps the text exact.
TEST_F(AttributionAdViewEvents, ACadenceSendsTheSumOfItsDisplaysThenStartsAgain) {
    handle->Set(3, 0);
    Revenues({0.25, 0.5, 0.125});
    EXPECT_EQ(SentRevenues(), (std::vector<std::string>{"0.875"}));
    EXPECT_EQ(eng::Prefs::GetInt(sdk::analytics::AttributionAdViewEventManager::DisplayKey("interstitial")), 0);
    handle->Set(3, 1.0);
    Revenues({0.25, 0.5, 0.125});
    EXPECT_EQ(SentRevenues().size(), 1u) << "below the threshold the sum is dropped";
    EXPECT_EQ(eng::Prefs::GetString(sdk::analytics::AttributionAdViewEventManager::RevenueKey("interstitial")), "0");
}

// Three displays wait under a cadence of 5. After the drop to 2 the fourth makes the count 4,
// which a test for equality would miss; reaching at least 2 is what sends 4 * 0.25, written "1".
// The next two displays then form a normal round of their own.
TEST_F(AttributionAdViewEvents, ALoweredCadenceStillSendsWhenMoreDisplaysAreStored) {
    handle->Set(5, 0);
    Revenues({0.25, 0.25, 0.25});
    EXPECT_TRUE(SentRevenues().empty());
    handle->Set(2, 0);
    Revenues({0.25});
    EXPECT_EQ(SentRevenues(), (std::vector<std::string>{"1"})) << "four displays stored reach a cadence of two";
    Revenues({0.5, 0.5});
    EXPECT_EQ(SentRevenues(), (std::vector<std::string>{"1", "1"}));
}

TEST_F(AttributionAdViewEvents, DisabledTypesAndMismatchedCurrenciesLeaveTheStoreAlone) {
    // A disabled type isn't stored at all, not even its count.
    handle->Set(2, 0, false);
    Revenues({0.5, 0.5}, "banner");
    EXPECT_FALSE(eng::Prefs::HasKey(sdk::analytics::AttributionAdViewEventManager::DisplayKey("banner")));
    handle->Set(2, 0);
    Revenues({0.5}, "interstitial", "USD");
    // If this counted as the second display, a cadence of 2 would send now. It's refused with an
    // error instead, and the next USD amount completes the round: 0.5 + 0.25 = 0.75.
    Revenues({0.5}, "interstitial", "EUR");
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error,
                              "Currency mismatch for ad type interstitial. Expected USD but received EUR."),
              1);
    EXPECT_TRUE(SentRevenues().empty());
    Revenues({0.25}, "interstitial", "USD");
    EXPECT_EQ(SentRevenues(), (std::vector<std::string>{"0.75"}));
}

// ---- the milestone counter ----

TEST(AttributionEventCounterStart, RetentionCountsDaysFromTheStoredInstallDateAndSessionsCountMinutes) {
    eng::testing::TempDir save;
    eng::WorldSettings settings = eng::testing::TestSettings();
    settings.saveDir = save.path();
    using Counter = sdk::analytics::AttributionEventCounter;
    std::string installDate;
    {
        eng::testing::World world(settings);
        auto log = std::make_shared<AttributionLog>();
        sdk::QuorlVantle::Bridge().AddAttributionService(log);
        Counter::Current().Initialize();
        installDate = eng::Prefs::GetString(Counter::InstallDateKey);
        // The first ten characters of an ISO time are year, month and day, so the hour of the
        // install is not kept.
        EXPECT_EQ(installDate, world.Time().Now().ToIso().substr(0, 10));
        EXPECT_EQ(Counter::Current().Count(Counter::Type::Retention), 0);
        world.StepSeconds(5 * 60.0, 0.5f);
        Counter::Current().Initialize();  // a second start runs no second timer
        world.StepSeconds(5 * 60.0, 0.5f);
        EXPECT_EQ(log->events, (std::vector<std::string>{"Session_time_5", "Session_time_10"}));
        // The first field holds retention and the fourth session minutes. In the second run the
        // first becomes 3 and the fourth stays at 10, though that session reaches only 5.
        EXPECT_EQ(eng::Prefs::GetString(Counter::StoredKey), "0|0|0|10|0");
    }
    // Moves the second world's clock start three days past the first one's. Going from day 0 to
    // day 3 in one start passes two milestones at once, and both are sent.
    settings.clockStart = settings.clockStart->AddSeconds(3 * 86400.0);
    eng::testing::World world(settings);
    auto log = std::make_shared<AttributionLog>();
    sdk::QuorlVantle::Bridge().AddAttributionService(log);
    Counter::Current().Initialize();
    EXPECT_EQ(eng::Prefs::GetString(Counter::InstallDateKey), installDate);
    world.StepSeconds(5 * 60.0, 0.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Retention_D1", "Retention_D3"}))
        << "the session minutes start again from 0 and only pass stored milestones";
    EXPECT_EQ(eng::Prefs::GetString(Counter::StoredKey), "3|0|0|10|0");
}

}  // namespace

namespace {

// Needs no world: the events make their design text from their own fields. A missing level becomes
// 0, and an empty placement leaves an empty part, as in Ready::3. Seconds go into the value, not
// the text: 95 for the first watched interstitial. Some texts leave fields out: the banner click
// has no placement, and the two first-taken rewards have no level.
TEST(AdsAnalyticsDesignForms, EachAdEventGivesItsDesignEventTextAndValue) {
    namespace a = sdk::analytics;
    struct Case {
        std::shared_ptr<a::AdEvent> event;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {std::make_shared<a::UserTriesToShowAnAd>("Revive", "rewarded_video", 4),
         "UserTriesToShowAnAd:rewarded_video:Revive:4", 0},
        {std::make_shared<a::AdProviderShowRequest>("EndLevel", "interstitial", std::nullopt),
         "AdProviderShowRequest:interstitial:EndLevel:0", 0},
        {std::make_shared<a::AdShowFailed>("EndLevel", "interstitial", 2, "AdNotLoaded"),
         "AdShowFailed:interstitial:AdNotLoaded:EndLevel:2", 0},
        {std::make_shared<a::BannerAdClicked>("Menu"), "Banners:Clicked", 0},
        {std::make_shared<a::InterstitialAdReady>("", 3), "Interstitials:Ready::3", 0},
        {std::make_shared<a::InterstitialAdFirstWatchedEver>("EndLevel", 3, 95),
         "Interstitials:FirstWatched:EndLevel:3", 95},
        {std::make_shared<a::RewardedAdShowFailed>("Revive", 1), "Rewarded:Failed:Revive:1", 0},
        {std::make_shared<a::RewardedAdFirstTakenSession>("Revive", 1, 40), "Rewarded:FirstWatchedSession:Revive", 40},
        {std::make_shared<a::RewardedAdFirstTakenEver>("Revive", 1, 40), "Rewarded:FirstWatched:Revive", 40},
        {std::make_shared<a::RewardedAdSuggested>("Revive", 6), "Rewarded:Suggested:Revive:6", 0},
    };
    for (const Case& c : cases) {
        const auto form = c.event->ToDesignEvent();
        EXPECT_EQ(form.Text, c.text);
        EXPECT_EQ(form.Value, c.value) << c.text;
    }
}

}  // namespace
