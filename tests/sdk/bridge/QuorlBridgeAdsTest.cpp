/*
 * Tests how the bridge passes ad calls down to the ads layer and how the ads layer's events come
 * back up through the hub in `sdk::Events`. Fake front ends stand in for the ads layer: they write
 * each call they receive into one shared log, answer availability from shared flags, and expose
 * their events so a test can raise them by hand. The fixture hands these fakes to the bridge
 * first, and a test then calls `Initialize` at the point where it wants the bridge to become
 * ready. Most checks therefore come in two halves, before and after that call. Downward calls are
 * compared with the log, upward events with the lines a set of hub subscribers recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/testing/FakeEvent.h"
#include "eng/testing/TestWorld.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/Events.h"

namespace {

using sdk::QuorlBridge;
using sdk::bridge::BannerPosition;
using sdk::bridge::BannerSize;

/// The full-screen front ends' events, raised by the test (the interstitial uses all but the reward).
class FakeFullScreenEvents final : public sdk::IRewardedAdEvents {
public:
    // Every add and remove pair works on its own event below, so a token must go back to the
    // remover that matches the adder it came from.
    eng::EventToken AddAdAvailabilityChanged(sdk::AdAvailabilityHandler h) override {
        return availability.Add(std::move(h));
    }
    void RemoveAdAvailabilityChanged(eng::EventToken t) override { availability.Remove(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler h) override { return shown.Add(std::move(h)); }
    void RemoveAdShown(eng::EventToken t) override { shown.Remove(t); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler h) override { return showFailed.Add(std::move(h)); }
    void RemoveAdShowFailed(eng::EventToken t) override { showFailed.Remove(t); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler h) override { return hidden.Add(std::move(h)); }
    void RemoveAdHidden(eng::EventToken t) override { hidden.Remove(t); }
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler h) override { return reward.Add(std::move(h)); }
    void RemoveAdRewardEarned(eng::EventToken t) override { reward.Remove(t); }

    // Public so a test can pass them straight to `Raise`. The bool travels beside the ad because
    // availability can drop with a null ad.
    eng::testing::FakeEvent<const sdk::AdInfoPtr&, bool> availability;
    eng::testing::FakeEvent<const sdk::AdInfoPtr&> shown, showFailed, hidden;
    eng::testing::FakeEvent<const sdk::AdInfoPtr&, const sdk::AdRewardPtr&> reward;
};

/// What every fake front end shares: the call log and the answers.
struct FrontEndLog {
    // One entry per call in the order received, such as "RV:Shop" or "BN-Hide". The prefix tells
    // which front end was reached, so a call sent to the wrong one fails the comparison.
    std::vector<std::string> calls;
    // Read by both the rewarded and the interstitial fake, so one assignment changes the answer of
    // both. The high-value flag is separate and keeps its value.
    bool available = true;
    bool highValue = true;
};

class FakeRewarded final : public sdk::IRewardedAds {
public:
    explicit FakeRewarded(FrontEndLog& log) : log_(log) {}
    sdk::IRewardedAdEvents& Events() override { return events; }
    bool IsAdAvailable() override { return log_.available; }
    bool IsHighValueAdAvailable() override { return log_.highValue; }
    // Ordinary and high-value requests both end here and log the same form, so the log shows the
    // placement but not which bridge method was used.
    void ShowAd(const std::string& placement) override { log_.calls.push_back("RV:" + placement); }
    FakeFullScreenEvents events;

private:
    FrontEndLog& log_;
};

class FakeInterstitial final : public sdk::IInterstitialAds {
public:
    explicit FakeInterstitial(FrontEndLog& log) : log_(log) {}
    // The full-screen events object serves as the interstitial's too, since the rewarded event
    // interface converts to the interstitial one.
    sdk::IInterstitialAdEvents& Events() override { return events; }
    bool IsAdAvailable() override { return log_.available; }
    bool IsHighValueAdAvailable() override { return log_.highValue; }
    void ShowAd(const std::string& placement) override { log_.calls.push_back("IS:" + placement); }
    FakeFullScreenEvents events;

private:
    FrontEndLog& log_;
};

// Acts as its own event source, so `Events` returns the banner itself and the load events are
// members here rather than in a separate object.
class FakeBanner final : public sdk::IBannerAds, public sdk::IBannerAdEvents {
public:
    explicit FakeBanner(FrontEndLog& log) : log_(log) {
        // Style changes are logged from the style's own notification, which puts them in the same
        // ordered list as load and show calls. A property other than "Position" is logged with the
        // red channel, and `std::to_string` prints six decimals, so red 1 gives
        // "BackgroundColor:1.000000". The handler captures `this`, so the banner must stay at one
        // address; it does, as a member of the shared `FakeAdverts`.
        style.PropertyChanged.Add([this](const sdk::BannerStyle*, const std::string& property) {
            log_.calls.push_back(property + ":" +
                                 (property == "Position"
                                      ? (style.Position() == sdk::BannerPosition::Top ? "Top" : "Bottom")
                                      : std::to_string(style.BackgroundColor().r)));
        });
    }
    sdk::IBannerAdEvents& Events() override { return *this; }
    sdk::IBannerStyle& AdStyle() override { return style; }
    void LoadAd(const std::string& placement) override { log_.calls.push_back("BN-Load:" + placement); }
    void ShowAd() override { log_.calls.push_back("BN-Show"); }
    void HideAd() override { log_.calls.push_back("BN-Hide"); }
    // The last value, 100, is the height the bridge is expected to report once initialised.
    eng::RectInt GetAdRect() override { return {0, 1820, 640, 100}; }
    void DestroyAd() override { log_.calls.push_back("BN-Destroy"); }
    sdk::AdInfoPtr LoadedAdInfo() override { return sdk::BasicAdInfo::Make("BN_Default_01", ""); }

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return loaded.Add(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { loaded.Remove(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return loadFailed.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { loadFailed.Remove(t); }

    // Starts at the bottom, so a test that first asks for the top makes a real change.
    sdk::BannerStyle style{sdk::BannerPosition::Bottom, eng::Color{0, 0, 0, 0}};
    eng::testing::FakeEvent<const sdk::AdInfoPtr&> loaded, loadFailed;

private:
    FrontEndLog& log_;
};

class FakeAdverts final : public sdk::IAdverts {
public:
    sdk::IRewardedAds& Rewarded() override { return rewarded; }
    sdk::IInterstitialAds& Interstitial() override { return interstitial; }
    sdk::IBannerAds& Banner() override { return banner; }
    // The bridge is expected to work through the front ends alone; a call to any of the three
    // providers throws instead of returning a made-up object.
    sdk::IInterstitialAdProvider& InterstitialAdProvider() override { throw std::logic_error("not used"); }
    sdk::IRewardedAdProvider& RewardedAdProvider() override { throw std::logic_error("not used"); }
    sdk::IBannerAdProvider& BannerAdProvider() override { throw std::logic_error("not used"); }
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }

    // Must stay declared before the three fakes: members are built in declaration order and
    // destroyed in reverse, so the log outlives the references they hold.
    FrontEndLog log;
    FakeRewarded rewarded{log};
    FakeInterstitial interstitial{log};
    FakeBanner banner{log};
};

/// A world whose bridge has the fake ads layer and reports itself initialised when `Initialize` says so.
struct QuorlBridgeAds : ::testing::Test {
    void SetUp() override {
        Bridge().SetAdverts(adverts);
        // With a single component to wait for, one completion call in `Initialize` is enough.
        Bridge().Status().SetComponentsToInitialize(1);
    }
    static QuorlBridge& Bridge() { return sdk::QuorlVantle::Bridge(); }
    void Initialize() {
        // Fetches the completion callback and invokes it, reporting the one component as done. The
        // frame step that follows lets the bridge act on it before the state is checked.
        Bridge().Status().CompletionCallback()();
        world.StepFrame(0.1f);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(Bridge().IsInitialized());
    }
    std::vector<std::string>& Calls() { return adverts->log.calls; }

    eng::testing::World world;
    std::shared_ptr<FakeAdverts> adverts = std::make_shared<FakeAdverts>();
};

// One bridge call and the exact log line it must produce; the name labels a failure.
struct ForwardCase {
    const char* name;
    std::function<void(QuorlBridge&)> call;
    const char* forwarded;
};

// Where a second argument "id" is passed, or it is the sole argument, it appears in no expected
// line: `ShowRewardedVideoAd("Shop", "id")` must log just "RV:Shop".
const ForwardCase kForwards[] = {
    {"ShowRewarded", [](QuorlBridge& b) { b.ShowRewardedVideoAd("Shop", "id"); }, "RV:Shop"},
    {"ShowHighValueRewarded", [](QuorlBridge& b) { b.ShowHighValueRewardedVideoAd("Revive"); }, "RV:Revive"},
    {"ShowInterstitial", [](QuorlBridge& b) { b.ShowInterstitial("EndLevel", "id"); }, "IS:EndLevel"},
    {"ShowHighValueInterstitial", [](QuorlBridge& b) { b.ShowHighValueInterstitial("MidLevel"); }, "IS:MidLevel"},
    {"ShowBanner", [](QuorlBridge& b) { b.ShowBanner("id"); }, "BN-Show"},
    {"HideBanner", [](QuorlBridge& b) { b.HideBanner("id"); }, "BN-Hide"},
    {"DestroyBanner", [](QuorlBridge& b) { b.DestroyBanner("id"); }, "BN-Destroy"},
};

TEST_F(QuorlBridgeAds, RequestsBeforeInitialisationAreDroppedAndAfterItForwarded) {
    for (const ForwardCase& c : kForwards) c.call(Bridge());
    // The fakes would answer true here, so a false result can come only from the bridge not being
    // initialised. The same holds for the height, which the fake gives as 100, and for the
    // displayed banner.
    EXPECT_FALSE(Bridge().IsRewardedVideoAdAvailable("any"));
    EXPECT_FALSE(Bridge().IsHighValueRewardedVideoAdAvailable());
    EXPECT_FALSE(Bridge().IsInterstitialAvailable(""));
    EXPECT_FALSE(Bridge().IsHighValueInterstitialAvailable());
    EXPECT_EQ(Bridge().GetBannerHeight(""), 0);
    EXPECT_TRUE(Bridge().GetAllDisplayedBannerData().empty());
    Initialize();
    EXPECT_TRUE(Calls().empty()) << "a dropped request is not replayed";

    for (const ForwardCase& c : kForwards) {
        SCOPED_TRACE(c.name);
        // Emptied for each case so the comparison also catches a call that forwards twice.
        Calls().clear();
        c.call(Bridge());
        EXPECT_EQ(Calls(), std::vector<std::string>{c.forwarded});
    }
    // The argument must not affect the answer, so a named and an empty one are compared with each
    // other.
    EXPECT_EQ(Bridge().IsRewardedVideoAdAvailable("any"), Bridge().IsRewardedVideoAdAvailable(""));
    EXPECT_TRUE(Bridge().IsHighValueInterstitialAvailable());
    adverts->log.available = false;
    EXPECT_FALSE(Bridge().IsRewardedVideoAdAvailable("any"));
    EXPECT_FALSE(Bridge().IsInterstitialAvailable("any"));
    EXPECT_EQ(Bridge().GetBannerHeight(""), 100);
    const auto displayed = Bridge().GetAllDisplayedBannerData();
    // Stops the test here if the list has another size, since the next lines index element 0.
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(displayed[0].AdInfo, sdk::AdInfo("BN_Default_01", sdk::AdType::Banner, sdk::AdPlacementType::Default));
    EXPECT_EQ(displayed[0].Style.Position(), sdk::BannerPosition::Bottom);
}

TEST_F(QuorlBridgeAds, BannerStyleCallsWaitForInitialisationAndApplyInCallOrder) {
    Bridge().SetBannerPosition(BannerPosition::TOP, "");
    Bridge().SetBannerPosition(BannerPosition::BOTTOM, "");
    Bridge().SetBannerBackgroundColor(eng::Color{1, 0, 0, 1}, "");
    // Passing time alone must not release the waiting calls; only initialisation may.
    world.StepFrame(1.0f);
    EXPECT_TRUE(Calls().empty());
    Initialize();
    // All three calls appear, so the first position is applied and then replaced, not merged away.
    // Each one changes the style: bottom to top, then back to bottom, then the colour.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Position:Top", "Position:Bottom", "BackgroundColor:1.000000"}));
    EXPECT_EQ(adverts->banner.style.Position(), sdk::BannerPosition::Bottom) << "the later position wins";
}

TEST_F(QuorlBridgeAds, TheFullLoadBeforeInitialisationLoadsOnceAtTheTopWithNoPlacement) {
    Bridge().LoadBanner(BannerSize::BANNER, BannerPosition::TOP, "placement", eng::Color{0.2f, 0.4f, 0.6f, 1});
    world.StepFrame(1.0f);
    EXPECT_TRUE(Calls().empty());
    Initialize();
    // The placement text passed in is absent from the load line, and the colour produces no
    // "BackgroundColor" line.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Position:Top", "BN-Load:"}));
    world.StepFrame(1.0f);
    // Still two entries after another frame, so the waiting load was used up and does not run
    // again.
    EXPECT_EQ(Calls().size(), 2u);

    // Once initialised, a load runs at once and its size changes nothing.
    Calls().clear();
    Bridge().LoadBanner(BannerSize::LARGE);
    // No frame is stepped before this check. With no position given, the load is expected to use
    // the bottom.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Position:Bottom", "BN-Load:"}));
}

// ---------------------------------------------------------------- the hub

/// What the hub's subscribers heard, one line per raise.
struct Heard {
    std::vector<std::string> lines;
    void Subscribe() {
        // Builds a handler that prefixes the ad's text with the given label. The handlers keep a
        // pointer to this object, so it must stay in place and alive while events can be raised.
        auto info = [this](const char* event) {
            return [this, event](const sdk::AdInfo& i) { lines.push_back(std::string(event) + " " + i.ToString()); };
        };
        sdk::Events::onInterstitialAdReadyEvent().Add(info("isReady"));
        sdk::Events::onInterstitialAdShowSucceededEvent().Add(info("isShown"));
        sdk::Events::onInterstitialAdShowFailedEvent().Add(info("isShowFailed"));
        sdk::Events::onInterstitialAdClosedEvent().Add(info("isClosed"));
        // No case in the table expects this label, so the exact comparison also proves that
        // showing an interstitial does not raise the opened event.
        sdk::Events::onInterstitialAdOpenedEvent().Add(info("isOpened"));
        sdk::Events::onRewardedVideoAdStartedEvent().Add(info("rvStarted"));
        sdk::Events::onRewardedVideoAdShowFailedEvent().Add(info("rvShowFailed"));
        sdk::Events::onRewardedVideoAdClosedEvent().Add(info("rvClosed"));
        sdk::Events::onBannerAdLoadedEvent().Add(info("bnLoaded"));
        sdk::Events::onBannerAdLoadFailedEvent().Add(info("bnLoadFailed"));
        sdk::Events::onRewardedVideoAvailabilityChangedEvent().Add([this](bool available, const sdk::AdInfo& i) {
            lines.push_back("rvAvailability " + std::string(available ? "true " : "false ") + i.ToString());
        });
        sdk::Events::onRewardedVideoAdRewardedEvent().Add([this](const sdk::VideoAdReward& r, const sdk::AdInfo& i) {
            lines.push_back("rvRewarded " + r.getPlacementName() + "/" + r.getRewardName() + "/" +
                            std::to_string(r.getRewardAmount()) + " " + i.ToString());
        });
    }
};

// `heard` is the complete list in order, so an empty one demands silence. The name becomes part of
// the test name and must be unique and made of letters, digits or underscores.
struct WiringCase {
    const char* name;
    std::function<void(FakeAdverts&)> raise;
    std::vector<std::string> heard;
};

sdk::AdInfoPtr Ad(const char* unit, const char* placement = "") { return sdk::BasicAdInfo::Make(unit, placement); }

// The hub's text takes the unit from the ad and the type from the front end that raised it. The
// placement part reads "Default" even when the ad carries "EndLevel" or "Shop".
const WiringCase kWiring[] = {
    {"InterstitialAvailableIsReady",
     [](FakeAdverts& a) { eng::testing::Raise(a.interstitial.events.availability, Ad("IS_1"), true); },
     {"isReady [IS_1 - Interstitial - Default]"}},
    {"InterstitialUnavailableRaisesNothing",
     [](FakeAdverts& a) { eng::testing::Raise(a.interstitial.events.availability, Ad("IS_1"), false); },
     {}},
    {"InterstitialShownHiddenFailed",
     [](FakeAdverts& a) {
         eng::testing::Raise(a.interstitial.events.shown, Ad("IS_1", "EndLevel"));
         eng::testing::Raise(a.interstitial.events.hidden, Ad("IS_1", "EndLevel"));
         eng::testing::Raise(a.interstitial.events.showFailed, Ad("IS_2"));
     },
     {"isShown [IS_1 - Interstitial - Default]", "isClosed [IS_1 - Interstitial - Default]",
      "isShowFailed [IS_2 - Interstitial - Default]"}},
    {"RewardedUnavailableRaisesWithFalse",
     [](FakeAdverts& a) { eng::testing::Raise(a.rewarded.events.availability, Ad("RV_1"), false); },
     {"rvAvailability false [RV_1 - RewardedVideo - Default]"}},
    {"RewardedDropWithoutAnAdNamesNoUnit",
     [](FakeAdverts& a) { eng::testing::Raise(a.rewarded.events.availability, nullptr, false); },
     {"rvAvailability false [ - RewardedVideo - Default]"}},
    {"RewardCarriesTheUnitInTheAdAndThePlacementInTheReward",
     [](FakeAdverts& a) {
         eng::testing::Raise(a.rewarded.events.shown, Ad("RV_1", "Shop"));
         // The reward is built as name, amount, placement but recorded with the placement first,
         // giving "Shop/gems/40".
         eng::testing::Raise(a.rewarded.events.reward, Ad("RV_1", "Shop"),
                             std::make_shared<sdk::BasicAdReward>("gems", 40, "Shop"));
         eng::testing::Raise(a.rewarded.events.hidden, Ad("RV_1", "Shop"));
     },
     {"rvStarted [RV_1 - RewardedVideo - Default]", "rvRewarded Shop/gems/40 [RV_1 - RewardedVideo - Default]",
      "rvClosed [RV_1 - RewardedVideo - Default]"}},
    {"RewardedShowFailed",
     [](FakeAdverts& a) { eng::testing::Raise(a.rewarded.events.showFailed, Ad("RV_2")); },
     {"rvShowFailed [RV_2 - RewardedVideo - Default]"}},
    {"BannerLoadedAndFailed",
     [](FakeAdverts& a) {
         eng::testing::Raise(a.banner.loaded, Ad("BN_1"));
         eng::testing::Raise(a.banner.loadFailed, Ad("BN_2"));
     },
     {"bnLoaded [BN_1 - Banner - Default]", "bnLoadFailed [BN_2 - Banner - Default]"}},
};

struct QuorlBridgeAdWiring : QuorlBridgeAds, ::testing::WithParamInterface<WiringCase> {};

TEST_P(QuorlBridgeAdWiring, ReRaisesTheAdsLayersEventsOnTheHubOnceInitialised) {
    const WiringCase& c = GetParam();
    Heard heard;
    heard.Subscribe();  // the hub's first use, before initialisation: the wiring waits for it
    // Raised once too early and again after initialisation. An early event that was stored and
    // replayed would show up as an extra line in the final comparison.
    c.raise(*adverts);
    EXPECT_TRUE(heard.lines.empty()) << "nothing reaches the hub before initialisation";

    Initialize();
    c.raise(*adverts);
    EXPECT_EQ(heard.lines, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Table, QuorlBridgeAdWiring, ::testing::ValuesIn(kWiring),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(QuorlBridgeAds, TheHubFirstUsedAfterInitialisationWiresAtOnceAndOnlyOnce) {
    Initialize();  // raising the initialised event is the hub's first use
    Heard heard;
    heard.Subscribe();
    heard.Subscribe();  // a second subscription set: each raise reaches both sets, and no wiring twice
    eng::testing::Raise(adverts->banner.loaded, Ad("BN_1"));
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"bnLoaded [BN_1 - Banner - Default]", "bnLoaded [BN_1 - Banner - Default]"}));
    // Counts handlers on the fake itself: one link from the ads layer serves both subscription
    // sets.
    EXPECT_EQ(adverts->banner.loaded.Count(), 1u);
}

// Uses a plain test because the fixture's `SetUp` would already have given the bridge an ads
// layer.
TEST(QuorlBridgeAdsLayer, AHubUsedBeforeTheAdsLayerExistsIsWiredWhenTheLayerIsSet) {
    eng::testing::World world;
    QuorlBridge& bridge = sdk::QuorlVantle::Bridge();
    bridge.Status().SetComponentsToInitialize(1);
    Heard heard;
    heard.Subscribe();
    bridge.Status().CompletionCallback()();
    world.StepFrame(0.1f);
    ASSERT_TRUE(bridge.IsInitialized());

    auto adverts = std::make_shared<FakeAdverts>();
    bridge.SetAdverts(adverts);
    // Raised right after `SetAdverts` with no frame between, so the wiring must be complete when
    // that call returns.
    eng::testing::Raise(adverts->rewarded.events.showFailed, Ad("RV_1"));
    EXPECT_EQ(heard.lines, std::vector<std::string>{"rvShowFailed [RV_1 - RewardedVideo - Default]"});
}

}  // namespace
