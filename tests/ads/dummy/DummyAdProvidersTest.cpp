/*
 * Tests the dummy interstitial, rewarded and banner providers without real ads or real waiting.
 * The fixture brings up the configuration from a JSON text, and each test then steps a virtual
 * clock frame by frame, presses buttons on the pages or prompts and compares the recorded events
 * with the expected order. A load has to run its time before a show can succeed, so most tests
 * load, step past the duration and only then act. The last test looks at subscriptions alone and
 * needs no configuration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/dummy/DummyAdProviders.h"
#include "ads/dummy/DummyAdsServiceProvider.h"
#include "ads/dummy/LoadAdPrompt.h"
#include "eng/testing/TestWorld.h"
#include "eng/trace/Trace.h"
#include "sdk/config/Config.h"

namespace {

using ads::dummy::DummyAdScreen;
using ads::dummy::DummyBannerAdProvider;
using ads::dummy::DummyInterstitialAdProvider;
using ads::dummy::DummyRewardedAdProvider;
using sdk::configuration::Config;

// Hands the configuration a fixed text, so each test decides its own settings without a file.
class CatalogText final : public sdk::configuration::ICatalogProvider {
public:
    explicit CatalogText(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> GetCatalog() override { return text_; }

private:
    std::string text_;
};

// The length of one frame in seconds, and so the finest step at which a test can see a load
// complete.
constexpr float kDt = 0.1f;

// A world with the configuration up over the given "sdk-ads-dummy" record (none: the record's defaults).
class DummyAdsFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(""); }
    // Runs before the fixture's members are destroyed, so the configuration goes down while the
    // world still exists.
    void TearDown() override { Config::Deinitialize(); }

    // Can be called again inside a test to change the record, which is why it first takes the
    // running configuration down. A failed ASSERT here leaves only this function, not the test
    // that called it.
    void Start(const std::string& record) {
        Config::Deinitialize();
        ads::dummy::RegisterDummyAdsConfigs();
        // A record {"ShowAdPrompts": true} becomes {"sdk-ads-dummy": {"ShowAdPrompts": true}};
        // with no record the catalog is an empty object.
        const std::string catalog = record.empty() ? "{}" : R"({"sdk-ads-dummy": )" + record + "}";
        auto started = Config::Initialize(std::make_shared<CatalogText>(catalog), {});
        // Gives the start at most ten frames, one virtual second, so a start that hangs fails the
        // assertion below instead of looping forever.
        for (int i = 0; i < 10 && !started.IsCompleted(); ++i) world.StepFrame(kDt);
        ASSERT_TRUE(started.IsCompleted() && !started.IsFaulted());
    }
    void Run(double seconds) {
        // Run(2.1) steps 21 frames; the small term keeps a rounding error in the sum from adding
        // one more.
        for (double t = 0; t + 1e-6 < seconds; t += kDt) world.StepFrame(kDt);
    }
    // Records every event of a full-screen provider as "<event> <unit> <placement>".
    template <class Provider>
    void Listen(Provider& p) {
        // Builds a handler per event name. The name is kept as a bare pointer, which works because
        // the callers below pass string literals. The handlers write into this fixture, so they
        // must not be raised after it is gone.
        auto note = [this](const char* what) {
            return [this, what](const sdk::AdInfoPtr& info) {
                events.push_back(std::string(what) + " " + info->AdUnitId() + " " + info->PlacementName());
            };
        };
        p.AddAdLoaded(note("loaded"));
        p.AddAdLoadFailed(note("loadFailed"));
        p.AddAdShown(note("shown"));
        p.AddAdShowFailed(note("showFailed"));
        p.AddAdHidden(note("hidden"));
        // The branch is dropped at compile time for other providers, so they need no reward event
        // for this template to compile.
        if constexpr (std::is_same_v<Provider, DummyRewardedAdProvider>)
            p.AddAdRewardEarned([this](const sdk::AdInfoPtr& info, const sdk::AdRewardPtr& reward) {
                events.push_back("reward " + info->AdUnitId() + " " + reward->Name() + " " +
                                 std::to_string(reward->Amount()) + " " + reward->AdPlacementName());
            });
    }

    eng::testing::World world;
    std::vector<std::string> events;
};

// ---- loads ----

class DummyAdLoadTimes : public DummyAdsFixture {};

// Runs the three formats side by side and notes when each load is first seen complete. The cases
// cover the defaults, durations from the record and negative durations, which must complete
// without a single frame.
TEST_F(DummyAdLoadTimes, EachFormatLoadsAfterItsDurationOnTheVirtualClock) {
    struct Case {
        const char* label;
        std::string record;
        double interstitial, rewarded, banner;
    };
    const std::vector<Case> cases = {
        {"shipped defaults", "", 2, 3, 2},
        {"from the record",
         R"({"InterstitialLoadDurationInSeconds": 0.5, "RewardedLoadDurationInSeconds": 1.5,
             "BannerLoadDurationInSeconds": 4})",
         0.5, 1.5, 4},
        {"negative is at once",
         R"({"InterstitialLoadDurationInSeconds": -1, "RewardedLoadDurationInSeconds": -3,
             "BannerLoadDurationInSeconds": -2})",
         0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Start(c.record);
        DummyInterstitialAdProvider interstitial;
        DummyRewardedAdProvider rewarded;
        DummyBannerAdProvider banner;
        ASSERT_TRUE(banner.InitializeAsync().IsCompleted());
        // Times are taken relative to this point, since the frames used by Start and by earlier
        // cases have already moved the clock.
        const double from = world.Time().realtime;
        auto is = interstitial.LoadAdAsync("IS_Default_01");
        auto rv = rewarded.LoadAdAsync("RV_Default_01");
        auto bn = banner.LoadAdAsync("BN_Default_01", "", sdk::BannerStyle());
        std::optional<double> isAt, rvAt, bnAt;
        // Keeps only the first time at which each load is seen complete; later calls leave it
        // alone.
        auto mark = [&] {
            const double t = world.Time().realtime - from;
            if (!isAt && is.IsCompleted()) isAt = t;
            if (!rvAt && rv.IsCompleted()) rvAt = t;
            if (!bnAt && bn.IsCompleted()) bnAt = t;
        };
        // Called before any frame so that a load with a negative duration is noted at 0 rather
        // than at 0.1.
        mark();
        // Sixty frames are six virtual seconds, more than the longest duration in the table, which
        // is 4.
        for (int i = 0; i < 60 && !(isAt && rvAt && bnAt); ++i) {
            world.StepFrame(kDt);
            mark();
        }
        ASSERT_TRUE(isAt && rvAt && bnAt);
        // Within the frame that passes the duration.
        EXPECT_NEAR(*isAt, c.interstitial, kDt + 1e-6);
        EXPECT_NEAR(*rvAt, c.rewarded, kDt + 1e-6);
        EXPECT_NEAR(*bnAt, c.banner, kDt + 1e-6);
        // The check above also lets a load through that is one frame early. For a duration of 0.5,
        // completion at 0.4 would pass there but fails here, while 0.5 and 0.6 pass both.
        EXPECT_GE(*isAt + 1e-6, c.interstitial);
        EXPECT_GE(*rvAt + 1e-6, c.rewarded);
        EXPECT_TRUE(is.Result() && rv.Result() && bn.Result());
        EXPECT_TRUE(interstitial.CanShowAd("IS_Default_01") && rewarded.CanShowAd("RV_Default_01") &&
                    banner.CanShowAd("BN_Default_01"));
        banner.DestroyAd("BN_Default_01");
    }
}

// Loading a unit that is already loaded must give true without a frame being stepped, and
// listeners must not hear of it a second time.
TEST_F(DummyAdLoadTimes, ALoadWhileLoadedAnswersAtOnceWithoutEvents) {
    DummyInterstitialAdProvider provider;
    Listen(provider);
    auto first = provider.LoadAdAsync("IS_Default_01");
    Run(2.1);
    ASSERT_TRUE(first.IsCompleted());
    // The text ends in a space because the placement, which comes last, is empty for a load.
    EXPECT_EQ(events, std::vector<std::string>{"loaded IS_Default_01 "});
    auto again = provider.LoadAdAsync("IS_Default_01");
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(events.size(), 1u);
}

// ---- the full-screen pages ----

class DummyAdPageButtons : public DummyAdsFixture {
protected:
    template <class Provider>
    void LoadAndShow(Provider& provider, const std::string& unit, const std::string& placement) {
        auto load = provider.LoadAdAsync(unit);
        // Long enough for both full-screen formats under the default record: 2 seconds for an
        // interstitial and 3 for a rewarded ad.
        Run(3.1);
        ASSERT_TRUE(load.IsCompleted() && load.Result());
        // Drops the "loaded" event, so the expected lists start with the show.
        events.clear();
        provider.ShowAd(unit, placement);
    }
};

// Takes each format through load, show, one button and a second load. The expected lists fix the
// order of events as well as their number, and "shown" comes first even when the tester then picks
// the failure button.
TEST_F(DummyAdPageButtons, EachButtonEndsTheShowWithItsOutcome) {
    struct Case {
        bool rewarded;
        const char* button;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {false, "close-button", {"shown IS_Default_01 EndLevel", "hidden IS_Default_01 EndLevel"}},
        {false, "fail-to-show-button", {"shown IS_Default_01 EndLevel", "showFailed IS_Default_01 EndLevel"}},
        {true, "close-button", {"shown RV_Default_01 MultiplyX3", "hidden RV_Default_01 MultiplyX3"}},
        // The reward comes before the close, so a listener that takes the first result is granted.
        {true,
         "grant-reward-button",
         {"shown RV_Default_01 MultiplyX3", "reward RV_Default_01 coins 1 MultiplyX3",
          "hidden RV_Default_01 MultiplyX3"}},
        {true, "fail-to-show-button", {"shown RV_Default_01 MultiplyX3", "showFailed RV_Default_01 MultiplyX3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rewarded ? "rewarded " : "interstitial ") + c.button);
        events.clear();
        DummyInterstitialAdProvider interstitial;
        DummyRewardedAdProvider rewarded;
        const std::string unit = c.rewarded ? "RV_Default_01" : "IS_Default_01";
        const std::string placement = c.rewarded ? "MultiplyX3" : "EndLevel";
        if (c.rewarded) {
            Listen(rewarded);
            LoadAndShow(rewarded, unit, placement);
        } else {
            Listen(interstitial);
            LoadAndShow(interstitial, unit, placement);
        }
        ads::dummy::DummyFullScreenAd* page = DummyAdScreen::Current().TopPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Document().Text("placement-name-field"), placement);
        EXPECT_EQ(page->Document().Text("ad-unit-id-field"), unit);
        // Showing uses up the loaded ad, so the unit cannot be shown again until the load at the
        // end of the case.
        EXPECT_FALSE(c.rewarded ? rewarded.CanShowAd(unit) : interstitial.CanShowAd(unit));

        ASSERT_TRUE(page->Press(c.button));
        // The first press has already ended the page, so a further press must be refused and must
        // add no event to the list compared below.
        EXPECT_FALSE(page->Press("close-button")) << "a page ends once";
        // One frame passes before the events and the top page are checked, so the test does not
        // demand that the page is gone inside Press.
        world.StepFrame(kDt);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(DummyAdScreen::Current().TopPage(), nullptr) << "the page is gone";
        // The format loads again for the next show.
        auto next = c.rewarded ? rewarded.LoadAdAsync(unit) : interstitial.LoadAdAsync(unit);
        Run(3.1);
        EXPECT_TRUE(next.IsCompleted() && next.Result());
    }
}

// No load and no frame come before the checks, so the failure has to be raised inside ShowAd
// itself. It carries the placement of the call, and there is no "shown" event before it.
TEST_F(DummyAdPageButtons, ShowingWithNothingLoadedFailsAtOnceWithoutAPage) {
    DummyRewardedAdProvider provider;
    Listen(provider);
    provider.ShowAd("RV_Default_01", "Revive");
    EXPECT_EQ(events, std::vector<std::string>{"showFailed RV_Default_01 Revive"});
    EXPECT_EQ(DummyAdScreen::Current().TopPage(), nullptr);
}

TEST_F(DummyAdPageButtons, PressesAreTracedAsTheTesterSeesThem) {
    DummyRewardedAdProvider provider;
    LoadAndShow(provider, "RV_Default_01", "Revive");
    // Removes what loading and showing may have traced, so the count below covers only the press
    // and what follows from it.
    world.Trace().ClearCaptured();
    DummyAdScreen::Current().TopPage()->Press("grant-reward-button");
    world.StepFrame(kDt);
    const auto records = world.Trace().OfKind("dummyAd");
    // Exactly two records of this kind, the press and then the close; granting the reward adds
    // none of its own.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["op"], "press");
    EXPECT_EQ(records[0]["format"], "rewarded");
    EXPECT_EQ(records[0]["unit"], "RV_Default_01");
    EXPECT_EQ(records[0]["button"], "grant-reward-button");
    EXPECT_EQ(records[1]["op"], "close");
}

// ---- load prompts ----

class DummyAdLoadPrompts : public DummyAdsFixture {
protected:
    // Replaces the base start, so prompts are on from the first frame. The 2 seconds are written
    // out because the progress and timing figures in the tests below are worked out from them.
    void SetUp() override { Start(R"({"ShowAdPrompts": true, "InterstitialLoadDurationInSeconds": 2})"); }
    // Gives null both when the panel is missing and when it has no running prompt. The panel goes
    // away after the last prompt, so tests fetch the pointer afresh for each load.
    ads::dummy::AdLoadPrompt* Prompt() {
        auto* container = DummyAdScreen::Current().PromptContainer();
        return container ? container->RunningPrompt() : nullptr;
    }
};

// Skipping ends the load early as a success, cancelling makes it a failure, and leaving the prompt
// alone lets the time run out as a success. A cancelled load completes with false; it does not
// fault.
TEST_F(DummyAdLoadPrompts, TheTesterDecidesTheLoad) {
    struct Case {
        const char* button;  // null: left alone
        bool loaded;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"skip-button", true, {"loaded IS_Default_01 "}},
        {"cancel-button", false, {"loadFailed IS_Default_01 "}},
        {nullptr, true, {"loaded IS_Default_01 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "left alone");
        events.clear();
        DummyInterstitialAdProvider provider;
        Listen(provider);
        auto load = provider.LoadAdAsync("IS_Default_01");
        // The test looks for the prompt only after one frame, and that frame counts towards the
        // loading time.
        world.StepFrame(kDt);
        ads::dummy::AdLoadPrompt* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Document().Text("ad-load-header"), "Interstitial loading");
        EXPECT_EQ(prompt->Document().Text("ad-unit-id-label"), "IS_Default_01");
        if (c.button) {
            ASSERT_TRUE(prompt->Press(c.button));
        } else {
            // With the frame above this makes 2.1 seconds, just past the duration of 2. The
            // pressed cases step no frame here, so their load must complete within Press.
            Run(2.0);
        }
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(load.Result(), c.loaded);
        EXPECT_EQ(events, c.expected);
        world.StepFrame(kDt);
        EXPECT_EQ(DummyAdScreen::Current().PromptContainer(), nullptr) << "the last prompt takes the panel away";
    }
}

// Follows the bar through two added seconds: the elapsed time stays, the total grows from 2 to 4,
// and so the share already filled drops.
TEST_F(DummyAdLoadPrompts, EachAddedSecondLengthensTheBar) {
    DummyInterstitialAdProvider provider;
    auto load = provider.LoadAdAsync("IS_Default_01");
    world.StepFrame(kDt);
    ads::dummy::AdLoadPrompt* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    Run(1.0);
    const float halfway = prompt->Document().Q("progress-bar")->widthPercent;
    // One frame plus 1.0 second is 1.1 of 2 seconds, or 55 percent.
    EXPECT_NEAR(halfway, 55.0f, 0.5f);
    ASSERT_TRUE(prompt->Press("add-time-button"));
    ASSERT_TRUE(prompt->Press("add-time-button"));
    EXPECT_DOUBLE_EQ(prompt->LoadTime(), 4.0);
    // Checked without a frame in between, so the press itself must redraw the bar. 1.1 of 4
    // seconds is 27.5 percent.
    EXPECT_LT(prompt->Document().Q("progress-bar")->widthPercent, halfway);
    // Brings the elapsed time to 3.8 seconds, still short of 4; the 0.3 after it reaches 4.1 and
    // completes the load.
    Run(2.7);
    EXPECT_FALSE(load.IsCompleted());
    Run(0.3);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.Result());
}

// With a time scale of 0 the scaled clock stands still, so the load can complete only if the
// prompt counts unscaled time. The 22 frames cover its 2 seconds.
TEST_F(DummyAdLoadPrompts, APromptRunsWhileTheGameTimeIsStopped) {
    DummyInterstitialAdProvider provider;
    world.Time().SetTimeScale(0);
    auto load = provider.LoadAdAsync("IS_Default_01");
    Run(2.2);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.Result());
}

// ---- the banner ----

class DummyBannerPage : public DummyAdsFixture {};

// Follows one banner from load to destruction. Apart from the load, no frames are stepped, so
// showing, moving, clicking, hiding and destroying must each take effect within the call.
TEST_F(DummyBannerPage, LoadsHiddenShowsWhereItsStyleSaysAndReportsClicks) {
    DummyBannerAdProvider provider;
    ASSERT_TRUE(provider.InitializeAsync().IsCompleted());
    std::vector<std::string> clicks;
    provider.AddAdClicked(
        [&](const sdk::AdInfoPtr& info) { clicks.push_back(info->AdUnitId() + " " + info->PlacementName()); });
    auto load =
        provider.LoadAdAsync("BN_Default_01", "Menu", sdk::BannerStyle(sdk::BannerPosition::Bottom, {1, 1, 1, 1}));
    Run(2.1);
    ASSERT_TRUE(load.IsCompleted() && load.Result());
    EXPECT_TRUE(provider.CanShowAd("BN_Default_01"));
    // An empty rectangle stands for a banner that is not on screen, even though the ad is loaded
    // and can be shown.
    EXPECT_EQ(provider.GetAdRect("BN_Default_01"), (eng::RectInt{0, 0, 0, 0})) << "hidden until shown";

    provider.ShowAd("BN_Default_01");
    const eng::RectInt bottom = provider.GetAdRect("BN_Default_01");
    // The rectangle's y counts from the bottom edge: a bottom banner starts at 0, and a top
    // banner's y plus height reaches the screen height of 1920.
    EXPECT_EQ(bottom.y, 0);
    EXPECT_EQ(bottom.width, 1080);
    EXPECT_GT(bottom.height, 0);
    // Changes the style of a banner that is already showing; it must move without a second ShowAd.
    provider.SetAdStyle("BN_Default_01", sdk::BannerStyle(sdk::BannerPosition::Top, {1, 1, 1, 1}));
    const eng::RectInt top = provider.GetAdRect("BN_Default_01");
    EXPECT_EQ(top.y + top.height, 1920);
    EXPECT_EQ(provider.GetAdStyle("BN_Default_01")->Position(), sdk::BannerPosition::Top);

    ASSERT_TRUE(provider.Page()->Press("banner"));
    // The click reports the placement given at load time, since ShowAd was called without one.
    EXPECT_EQ(clicks, std::vector<std::string>{"BN_Default_01 Menu"});

    provider.HideAd("BN_Default_01");
    EXPECT_EQ(provider.GetAdRect("BN_Default_01"), (eng::RectInt{0, 0, 0, 0}));
    provider.DestroyAd("BN_Default_01");
    EXPECT_FALSE(provider.CanShowAd("BN_Default_01"));
    // Destroying forgets the style as well as the ad, so the lookup gives null.
    EXPECT_EQ(provider.GetAdStyle("BN_Default_01"), nullptr);
}

// Casts a number outside the named positions to the enum and expects the exception from
// SetAdStyle. The unit is loaded first, so the refusal is about the position and not about an
// unknown ad.
TEST_F(DummyBannerPage, AnUnknownPositionIsRefused) {
    DummyBannerAdProvider provider;
    provider.InitializeAsync();
    auto load = provider.LoadAdAsync("BN_Default_01", "", sdk::BannerStyle());
    Run(2.1);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_THROW(provider.SetAdStyle("BN_Default_01", sdk::BannerStyle(static_cast<sdk::BannerPosition>(7), {})),
                 std::out_of_range);
}

// ---- subscriptions ----

TEST(DummyAdProviderEvents, OnlyTheEventsAProviderRaisesKeepTheirSubscribers) {
    // A plain TEST without the fixture, so it makes its own world; it must exist before the
    // providers are asked for.
    eng::testing::World world;
    ads::dummy::DummyAdsServiceProvider services;
    auto is = services.GetService(ads::ServiceTag<sdk::IInterstitialAdProvider>{});
    auto rv = services.GetService(ads::ServiceTag<sdk::IRewardedAdProvider>{});
    auto bn = services.GetService(ads::ServiceTag<sdk::IBannerAdProvider>{});
    ASSERT_TRUE(is && rv && bn);
    // The handlers do nothing, because the test raises no events and looks only at the token each
    // subscription returns.
    const sdk::AdInfoHandler info = [](const sdk::AdInfoPtr&) {};
    const sdk::AdRevenueHandler revenue = [](const sdk::AdRevenueData&) {};
    struct Case {
        const char* label;
        std::function<eng::EventToken()> add;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"interstitial loaded", [&] { return is->AddAdLoaded(info); }, true},
        {"interstitial load failed", [&] { return is->AddAdLoadFailed(info); }, true},
        {"interstitial shown", [&] { return is->AddAdShown(info); }, true},
        {"interstitial show failed", [&] { return is->AddAdShowFailed(info); }, true},
        {"interstitial hidden", [&] { return is->AddAdHidden(info); }, true},
        {"interstitial clicked", [&] { return is->AddAdClicked(info); }, false},
        {"interstitial revenue", [&] { return is->AddAdRevenuePaid(revenue); }, false},
        {"rewarded loaded", [&] { return rv->AddAdLoaded(info); }, true},
        {"rewarded load failed", [&] { return rv->AddAdLoadFailed(info); }, true},
        {"rewarded shown", [&] { return rv->AddAdShown(info); }, true},
        {"rewarded show failed", [&] { return rv->AddAdShowFailed(info); }, true},
        {"rewarded hidden", [&] { return rv->AddAdHidden(info); }, true},
        {"rewarded reward",
         [&] { return rv->AddAdRewardEarned([](const sdk::AdInfoPtr&, const sdk::AdRewardPtr&) {}); }, true},
        {"rewarded clicked", [&] { return rv->AddAdClicked(info); }, false},
        {"rewarded revenue", [&] { return rv->AddAdRevenuePaid(revenue); }, false},
        {"banner loaded", [&] { return bn->AddAdLoaded(info); }, true},
        {"banner load failed", [&] { return bn->AddAdLoadFailed(info); }, true},
        {"banner clicked", [&] { return bn->AddAdClicked(info); }, true},
        {"banner revenue", [&] { return bn->AddAdRevenuePaid(revenue); }, false},
    };
    // A token that converts to false means the handler was not kept. That is expected for revenue
    // on all three formats and for clicks on the full-screen ones; only the banner reports clicks.
    for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(c.add()), c.kept) << c.label;
}

}  // namespace
