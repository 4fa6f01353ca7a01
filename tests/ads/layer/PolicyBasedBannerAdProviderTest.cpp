/*
 * Tests the banner front end, which stands between callers and a banner provider and holds back
 * loads and shows until initialisation, policies and loading permit them. Fakes replace the
 * provider, the blocker and the connectivity, and `VirtualClock` ties waits and repeated checks to
 * the test world's time. A test usually calls `Initialize` or `Loaded`, flips a public switch on a
 * fake, steps frames with `Run`, then reads the provider's call log. Nothing that waits moves on
 * without those frames, so the length of each `Run` is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/layer/BannerWaterfallConfig.h"
#include "ads/layer/PolicyBasedBannerAdProvider.h"
#include "eng/task/MainThread.h"
#include "eng/testing/FakeEvent.h"
#include "eng/testing/TestWorld.h"
#include "sdk/config/Config.h"
#include "sdk/config/ConfigTestSupport.h"
#include "sdk/core/BannerSafeAreaHelper.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace adstest {
namespace {

using sdk::AdUnavailableReason;

constexpr const char* kUnit = "BN_Default_01";
constexpr const char* kPolicyWarning =
    "Ad cannot be shown due to ad policies. Banner will be shown automatically when ad policies allow it, unless "
    "you call HideAd() in the meantime.";

/// A banner source that logs every call; loads fill at once unless held, and init waits for the test.
class FakeBannerProvider final : public sdk::IBannerAdProvider {
public:
    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return loaded.Add(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { loaded.Remove(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return loadFailed.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { loadFailed.Remove(t); }
    // Clicks and revenue are never raised by this fake, so the handler is dropped and an empty
    // token returned.
    eng::EventToken AddAdClicked(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdClicked(eng::EventToken) override {}
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler) override { return {}; }
    void RemoveAdRevenuePaid(eng::EventToken) override {}

    // Stays pending until a test completes `init`, which lets tests act before the provider is
    // ready.
    eng::Task<void> InitializeAsync() override { return init.GetTask(); }
    // True from a successful load until `DestroyAd`. Tests also clear `created` directly to make
    // the provider refuse a banner that the front end believes is loaded.
    bool CanShowAd(const std::string& unit) override { return created.count(unit) > 0; }
    void ShowAd(const std::string& unit) override { calls.push_back("Show:" + unit); }
    void HideAd(const std::string& unit) override { calls.push_back("Hide:" + unit); }
    void DestroyAd(const std::string& unit) override {
        created.erase(unit);
        calls.push_back("Destroy:" + unit);
    }
    std::shared_ptr<const sdk::IReadOnlyBannerStyle> GetAdStyle(const std::string&) override { return nullptr; }
    void SetAdStyle(const std::string& unit, const sdk::IReadOnlyBannerStyle& style) override {
        calls.push_back("Style:" + unit + (style.Position() == sdk::BannerPosition::Top ? ":Top" : ":Bottom"));
    }
    eng::Task<bool> LoadAdAsync(const std::string& unit, const std::string&,
                                const sdk::IReadOnlyBannerStyle& style) override {
        // The position is logged with the unit, so tests can see which style a load was given.
        calls.push_back("Load:" + unit + (style.Position() == sdk::BannerPosition::Top ? ":Top" : ":Bottom"));
        if (holdLoads) {
            held.emplace_back(unit, eng::TaskCompletionSource<bool>());
            return held.back().second.GetTask();
        }
        // The event is raised and `created` updated before the caller receives the finished task,
        // so the provider's state already agrees with the result.
        Finish(unit, fill);
        return eng::Task<bool>::FromResult(fill);
    }
    eng::RectInt GetAdRect(const std::string&) override { return rect; }

    /// Ends the oldest held load.
    void ReleaseLoad(bool ok) {
        // Takes the entry out of the list before finishing it, because the event and the result
        // can run code that starts another held load. There must be at least one held load when
        // this is called.
        auto [unit, done] = std::move(held.front());
        held.erase(held.begin());
        Finish(unit, ok);
        done.TrySetResult(ok);
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    eng::TaskCompletionSource<void> init;
    std::vector<std::string> calls;
    std::set<std::string> created;
    bool fill = true;
    bool holdLoads = false;
    std::vector<std::pair<std::string, eng::TaskCompletionSource<bool>>> held;
    eng::RectInt rect{0, 1820, 640, 100};
    eng::testing::FakeEvent<const sdk::AdInfoPtr&> loaded, loadFailed;

private:
    void Finish(const std::string& unit, bool ok) {
        // Marks the banner as created before raising the event, so a handler that asks `CanShowAd`
        // gets the new answer. A failed load leaves an earlier entry in place.
        if (ok) created.insert(unit);
        eng::testing::Raise((ok ? loaded : loadFailed), sdk::BasicAdInfo::Make(unit, ""));
    }
};

// Loading and showing are switched separately, and the flags are read at each call, so a test can
// change the policies in the middle of a run.
class FakeBlocker final : public ads::ITypedAdBlocker {
public:
    bool IsAdAllowed() override { return true; }
    bool CanPreloadAd() override { return canPreload; }
    bool CanShowAd() override { return canShow; }
    std::string CreateCannotShowAdMessage() override { return "refused"; }
    bool canPreload = true;
    bool canShow = true;
};

/// The world's real-time clock (virtual in tests): waits and a repeating call made of them.
class VirtualClock final : public ads::IGameClock {
public:
    Duration TimeSinceStartup() const override { return Duration(eng::Time::RealtimeSinceStartup()); }
    eng::Task<bool> Delay(Duration d, eng::CancellationToken cancel) override { return Wait(d.count(), cancel); }
    void ScheduleCallback(std::function<void()> callback, Duration interval, eng::CancellationToken cancel) override {
        Repeat(std::move(callback), interval.count(), std::move(cancel));
    }

private:
    // These coroutines are static and take their arguments by value, so what they use after a wait
    // is kept in the coroutine itself and does not depend on the clock object or the caller's
    // variables.
    static eng::Task<bool> Wait(double seconds, eng::CancellationToken cancel) {
        const bool elapsed = co_await eng::Delay(seconds, cancel);
        co_return elapsed;
    }
    static eng::Task<void> Repeat(std::function<void()> callback, double seconds, eng::CancellationToken cancel) {
        for (;;) {
            // Waits before the first call, so the callback first runs one full interval after
            // scheduling. A cancelled wait returns false and ends the loop without another call.
            const bool elapsed = co_await eng::Delay(seconds, cancel);
            if (!elapsed) co_return;
            callback();
        }
    }
};

class FakeConnectivity final : public ads::IConnectivity {
public:
    bool IsInternetReachable() const override { return online; }
    bool online = true;
};

// One unit, one attempt and no extra tries: a waterfall run is exactly one `Load` call, and a
// single failure spends it.
constexpr const char* kCatalog = R"({"sdk-ads-banner-waterfall": {
  "MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0,
  "Ads": [{"AdUnitId": "BN_Default_01", "IsHighValue": false}]}})";

/// A banner front end over the fakes, its catalog read from `kCatalog` unless a test gives its own.
struct BannerFrontEnd : ::testing::Test {
    void SetUp() override { Build(kCatalog); }
    // The configuration must be ready before the front end is constructed, since the banner's
    // starting style comes from the catalog. Any service left by an earlier build is removed
    // first.
    void Build(const std::string& catalog) {
        ads::RegisterBannerConfigs();
        sdk::configuration::Config::Deinitialize();
        ASSERT_FALSE(sdk::configuration::Config::Initialize(std::make_shared<configtest::TextProvider>(catalog), {})
                         .IsFaulted());
        banner = std::make_unique<ads::PolicyBasedBannerAdProvider>(
            provider, *sdk::configuration::Config::Service(), blocker, std::make_shared<VirtualClock>(), connectivity,
            sdk::LoggerFactory::Create(sdk::logging::categories::BannerAds));
    }
    void Initialize() {
        // Asks for initialisation first and completes it afterwards, so the front end really waits
        // on the provider. The one frame that follows lets it continue.
        started = banner->InitializeAsync();
        provider->init.TrySetResult();
        Run(0.1);
    }
    /// Frames of 0.1 s for `seconds` of virtual time.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 1.1 s gives 11.5, cut to
        // 11 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.StepFrame(0.1f);
    }
    /// Initialised, its policy tick run, the banner loaded.
    void Loaded() {
        // Works with `canShow` set to false as well, because loading is held back only by
        // `canPreload`.
        Initialize();
        banner->LoadAd("");
        Run(1.5);
        ASSERT_TRUE(banner->LoadedAdConfig());
    }
    int PolicyWarnings() const { return world.CountLogs(eng::LogLevel::Warning, kPolicyWarning); }
    std::vector<std::string> TracedOps() {
        std::vector<std::string> ops;
        for (const auto& r : world.Trace().OfKind("ad"))
            if (r["format"] == "banner") ops.push_back(r["op"].get<std::string>() + ":" + r["unit"].get<std::string>());
        return ops;
    }

    // Members are destroyed in reverse order, so the front end goes before the fakes it uses, and
    // the world goes last.
    eng::testing::World world;
    std::shared_ptr<FakeBannerProvider> provider = std::make_shared<FakeBannerProvider>();
    std::shared_ptr<FakeBlocker> blocker = std::make_shared<FakeBlocker>();
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    std::unique_ptr<ads::PolicyBasedBannerAdProvider> banner;
    eng::Task<void> started;
};

// Requests made before initialisation are kept, not refused, and two of them still lead to a
// single load.
TEST_F(BannerFrontEnd, ALoadAskedBeforeInitialisationWaitsForItAndRunsOnce) {
    banner->LoadAd("");
    banner->LoadAd("");
    Run(3);
    EXPECT_TRUE(provider->calls.empty()) << "nothing loads before the provider is ready";

    Initialize();
    Run(0.5);
    EXPECT_EQ(provider->calls, std::vector<std::string>{"Load:BN_Default_01:Bottom"});
    ASSERT_TRUE(banner->LoadedAdConfig());
    EXPECT_EQ(banner->LoadedAdConfig()->AdUnitId, kUnit);
    const auto loads = world.Trace().OfKind("ad");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["op"], "load");
    EXPECT_EQ(loads[0]["ok"], true);
}

// After a spent run the front end waits and tries again by itself. The second load must come more
// than 26.5 s and at most 32.5 s after `LoadAd`: 1.5 + 25 s still shows one load, and 6 s more
// shows two.
TEST_F(BannerFrontEnd, ASpentWaterfallRunsAgainLaterSoTheSessionStillGetsItsBanner) {
    Initialize();
    provider->fill = false;
    banner->LoadAd("");
    Run(1.5);
    ASSERT_EQ(provider->Count("Load:BN_Default_01:Bottom"), 1);
    EXPECT_EQ(banner->Waterfall().FailedWaterfallAttempts(), 1) << "the one attempt failed: spent";
    Run(25);
    EXPECT_EQ(provider->Count("Load:BN_Default_01:Bottom"), 1) << "no new run before the wait";

    provider->fill = true;
    Run(6);
    EXPECT_EQ(provider->Count("Load:BN_Default_01:Bottom"), 2);
    ASSERT_TRUE(banner->LoadedAdConfig());
    Run(60);
    EXPECT_EQ(provider->Count("Load:BN_Default_01:Bottom"), 2) << "a loaded banner asks for no more runs";
}

// A refused show is remembered and warned about once. When the policies change, the repeated
// policy check carries it out, here within 1.1 s.
TEST_F(BannerFrontEnd, AShowThePoliciesRefuseHappensWhenTheyAllowWithoutANewRequest) {
    blocker->canShow = false;
    Loaded();
    banner->ShowAd();
    EXPECT_EQ(PolicyWarnings(), 1);
    Run(5);
    EXPECT_EQ(provider->Count("Show:BN_Default_01"), 0);

    blocker->canShow = true;
    Run(1.1);
    EXPECT_EQ(provider->Count("Show:BN_Default_01"), 1);
    EXPECT_EQ(PolicyWarnings(), 1) << "the later show is no new refusal";
}

TEST_F(BannerFrontEnd, AShowWaitingForTheLoadHappensWhenTheLoadEndsWhileThePoliciesAllow) {
    Initialize();
    Run(1.5);  // the tick has seen the policies allow banners
    provider->holdLoads = true;
    banner->LoadAd("");
    Run(0.2);
    AdUnavailableReason reason{};
    EXPECT_FALSE(banner->IsAdAvailable(reason));
    EXPECT_EQ(reason, AdUnavailableReason::AdLoading);
    // The policies allow banners, so the show waits only for the load and must not log the policy
    // warning.
    banner->ShowAd();
    EXPECT_EQ(PolicyWarnings(), 0);

    provider->ReleaseLoad(true);
    Run(3);
    EXPECT_EQ(provider->Count("Show:BN_Default_01"), 1);
    EXPECT_EQ(TracedOps(), (std::vector<std::string>{"load:BN_Default_01", "show:BN_Default_01"}));
}

// Hiding is not subject to the policies, so it reaches the provider while they refuse. It also
// cancels the wish to show, so the banner stays away when they allow again.
TEST_F(BannerFrontEnd, HideAdTakesDownABannerShownFromAWaitEvenWhileThePoliciesRefuse) {
    blocker->canShow = false;
    Loaded();
    banner->ShowAd();
    blocker->canShow = true;
    Run(1.1);
    ASSERT_EQ(provider->Count("Show:BN_Default_01"), 1);

    blocker->canShow = false;  // a no-ads period begins
    Run(1.1);
    banner->HideAd();
    EXPECT_EQ(provider->Count("Hide:BN_Default_01"), 1);

    blocker->canShow = true;
    Run(2.1);
    EXPECT_EQ(provider->Count("Show:BN_Default_01"), 1) << "the hide withdrew the wait too";
}

// Nothing is on screen yet, so `HideAd` only withdraws the waiting show. The log must hold neither
// a `Show` nor a `Hide`.
TEST_F(BannerFrontEnd, HideAdWhileAShowWaitsWithdrawsItAndLeavesTheProviderAlone) {
    blocker->canShow = false;
    Loaded();
    banner->ShowAd();
    banner->HideAd();
    blocker->canShow = true;
    Run(2.1);
    EXPECT_EQ(provider->calls, std::vector<std::string>{"Load:BN_Default_01:Bottom"});
}

// The newer request takes the place of the one still waiting, so allowing preloads starts one load
// and not two.
TEST_F(BannerFrontEnd, ASecondLoadWhileTheFirstWaitsForThePoliciesEndsTheFirstQuietly) {
    Initialize();
    blocker->canPreload = false;
    banner->LoadAd("first");
    Run(1.5);
    banner->LoadAd("");
    Run(1.5);
    blocker->canPreload = true;
    Run(1.5);
    EXPECT_EQ(provider->calls, std::vector<std::string>{"Load:BN_Default_01:Bottom"});
    EXPECT_EQ(configtest::CountLogsContaining(world, eng::LogLevel::Error, ""), 0);
}

// Before a load, a style change is only stored and the next `Load` carries it. Once loaded, a
// change is sent straight to the provider, and setting the same position again sends nothing,
// hence a single `Style` entry.
TEST_F(BannerFrontEnd, StyleChangesReachALoadedBannerAndOtherwiseTheNextLoad) {
    Initialize();
    banner->AdStyle().SetPosition(sdk::BannerPosition::Top);
    EXPECT_TRUE(provider->calls.empty());
    banner->LoadAd("");
    Run(0.5);
    banner->AdStyle().SetPosition(sdk::BannerPosition::Bottom);
    banner->AdStyle().SetPosition(sdk::BannerPosition::Bottom);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"Load:BN_Default_01:Top", "Style:BN_Default_01:Bottom"}));
}

// What is laid out against the banner-adjusted safe area learns of the banner on screen from the front end.
TEST_F(BannerFrontEnd, TheBannerOnScreenIsWhatTheSafeAreaLeavesOut) {
    const sdk::DisplayedBanners& displayed = sdk::DisplayedBanners::Current();
    Loaded();
    EXPECT_EQ(displayed.bottomHeight, 0) << "loaded is not shown";
    banner->ShowAd();
    // The 100 is the height of the fake provider's `rect`. It is reported within the `ShowAd`
    // call, with no frame step between.
    EXPECT_EQ(displayed.bottomHeight, 100);
    EXPECT_EQ(displayed.topHeight, 0);
    // Moving a visible banner must clear the old edge as well as fill the new one, or both edges
    // would be kept free for one banner.
    banner->AdStyle().SetPosition(sdk::BannerPosition::Top);
    EXPECT_EQ(displayed.topHeight, 100);
    EXPECT_EQ(displayed.bottomHeight, 0);
    banner->HideAd();
    EXPECT_EQ(displayed.topHeight, 0);
    banner->ShowAd();
    banner->DestroyAd();
    EXPECT_EQ(displayed.topHeight, 0) << "a destroyed banner leaves the screen";
}

TEST_F(BannerFrontEnd, DestroyForgetsTheBannerAndItsRectangle) {
    Loaded();
    EXPECT_EQ(banner->GetAdRect(), (eng::RectInt{0, 1820, 640, 100}));
    banner->DestroyAd();
    EXPECT_EQ(provider->Count("Destroy:BN_Default_01"), 1);
    EXPECT_FALSE(banner->LoadedAdConfig());
    // The fake would still return its fixed `rect`, so the empty rectangle shows that the front
    // end stops asking once the banner is destroyed.
    EXPECT_EQ(banner->GetAdRect(), eng::RectInt{});
    EXPECT_EQ(banner->BannerEvents().LoadedAd(), nullptr);
    banner->DestroyAd();
    EXPECT_EQ(provider->Count("Destroy:BN_Default_01"), 1) << "nothing left to destroy";
}

// Takes the obstacles away one by one, then adds new ones, to pin the order in which reasons are
// reported. `Unknown` is the value given when the ad is available.
TEST_F(BannerFrontEnd, IsAdAvailableNamesTheFirstReasonThatHoldsItBack) {
    AdUnavailableReason reason{};
    EXPECT_FALSE(banner->IsAdAvailable(reason));
    EXPECT_EQ(reason, AdUnavailableReason::ModuleNotInitialized);
    Initialize();
    EXPECT_FALSE(banner->IsAdAvailable(reason));
    EXPECT_EQ(reason, AdUnavailableReason::AdNotLoaded);
    banner->LoadAd("");
    Run(0.5);
    EXPECT_TRUE(banner->IsAdAvailable(reason));
    EXPECT_EQ(reason, AdUnavailableReason::Unknown);
    provider->created.clear();
    EXPECT_FALSE(banner->IsAdAvailable(reason));
    EXPECT_EQ(reason, AdUnavailableReason::RejectedByAdProvider);
    // The provider still refuses here, so getting the policy reason proves that the policies are
    // checked before the provider.
    blocker->canShow = false;
    EXPECT_FALSE(banner->IsAdAvailable(reason));
    EXPECT_EQ(reason, AdUnavailableReason::RejectedByAdPolicy);
}

// Neither the missing initialisation nor the missing load is a policy refusal, so no warning is
// logged, and the show happens once the load ends.
TEST_F(BannerFrontEnd, ShowBeforeInitialisationWaitsSilently) {
    banner->ShowAd();
    Initialize();
    banner->LoadAd("");
    Run(0.5);
    EXPECT_EQ(provider->Count("Show:BN_Default_01"), 1);
    EXPECT_EQ(PolicyWarnings(), 0);
}

// ---------------------------------------------------------------- the record's style

struct StyleCase {
    const char* name;
    // A null pointer leaves the member out of the record, while the text `null` writes it with a
    // null value. Both must give the default style.
    const char* style;  // the JSON of "DefaultBannerStyle"
    sdk::BannerPosition position;
    // Only the red channel is compared: `FF` gives 1, and the clear default gives 0.
    float red;
    bool warned;
};

// One bad field discards the whole style, not just that field. The row with the unreadable colour
// ends at Bottom although its `Top` is valid, and the row with the unknown position loses its
// valid red.
const StyleCase kStyles[] = {
    {"LeftOutIsBottomAndClear", nullptr, sdk::BannerPosition::Bottom, 0, false},
    {"NullIsBottomAndClear", "null", sdk::BannerPosition::Bottom, 0, false},
    {"NamedTopWithAColour", R"({"Position": "Top", "BackgroundColor": "#FF000080"})", sdk::BannerPosition::Top, 1,
     false},
    {"NumberedTop", R"({"Position": 0})", sdk::BannerPosition::Top, 0, false},
    {"UnknownPositionKeepsTheDefault", R"({"Position": "Middle", "BackgroundColor": "#FF0000"})",
     sdk::BannerPosition::Bottom, 0, true},
    {"BadColourKeepsTheDefault", R"({"Position": "Top", "BackgroundColor": "reddish"})", sdk::BannerPosition::Bottom, 0,
     true},
};

struct BannerWaterfallConfigStyle : BannerFrontEnd, ::testing::WithParamInterface<StyleCase> {
    // Skips the usual build, because each row needs its own catalog in place before the front end
    // is constructed.
    void SetUp() override {}
};

TEST_P(BannerWaterfallConfigStyle, StartsTheFrontEndsStyle) {
    const StyleCase& c = GetParam();
    std::string catalog = R"({"sdk-ads-banner-waterfall": {"Ads": [])";
    // With `{"Position": 0}` the finished text is `{"sdk-ads-banner-waterfall": {"Ads": [],
    // "DefaultBannerStyle": {"Position": 0}}}`.
    if (c.style) catalog += std::string(R"(, "DefaultBannerStyle": )") + c.style;
    catalog += "}}";
    Build(catalog);
    EXPECT_EQ(banner->AdStyle().Position(), c.position);
    EXPECT_FLOAT_EQ(banner->AdStyle().BackgroundColor().r, c.red);
    EXPECT_EQ(configtest::CountLogsContaining(world, eng::LogLevel::Warning, "DefaultBannerStyle") > 0, c.warned);
}

// The row names become part of the test names, where gtest accepts only letters, digits and
// underscores, so they are written without spaces and must be unique.
INSTANTIATE_TEST_SUITE_P(Table, BannerWaterfallConfigStyle, ::testing::ValuesIn(kStyles),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace adstest
