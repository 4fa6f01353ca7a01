/*
 * Runs the idle-player ad timer frame by frame in a simulated world and checks when it shows its
 * countdown, asks for an interstitial, reports analytics and freezes the game. The fixture builds
 * the manager with its label and feeds it two switches, canShow and canCount, and a callback that
 * records requests. Ad events reach the manager through handler lists that the tests raise by
 * hand. Freezes go through the shared time scale, where ads, app pause, focus loss and a popup can
 * overlap, so the later tests compare the scale after each step.
 */
#include "meta/afktimer/PlayerAFKManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "kit/TimeScale.h"
#include "meta/afktimer/AFKTimerPackage.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace {

constexpr float kFrame = 1.0f / 60;
namespace px = QuorlVantleProxy;

// The bridge's ad events as the ads layer would raise them, and the design events the package sends.
struct AdEvents : px::IMetaServicesQuorlVantleProxy {
    void Inject() override {}
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    // Keeps only the name and drops the value, so the tests compare which events were sent and in
    // what order.
    void TrackDesignEvent(const std::string& eventName, float) override { designEvents.push_back(eventName); }
    void add_onRewardedVideoAdClosedEvent(const px::AdInfoHandler& h) override { videoClosed.Add(h); }
    void remove_onRewardedVideoAdClosedEvent(const px::AdInfoHandler& h) override { videoClosed.Remove(h); }
    void add_onRewardedVideoAvailabilityChangedEvent(const px::AvailabilityHandler&) override {}
    void remove_onRewardedVideoAvailabilityChangedEvent(const px::AvailabilityHandler&) override {}
    void add_onRewardedVideoAdStartedEvent(const px::AdInfoHandler& h) override { videoStarted.Add(h); }
    void remove_onRewardedVideoAdStartedEvent(const px::AdInfoHandler& h) override { videoStarted.Remove(h); }
    void add_onRewardedVideoAdRewardedEvent(const px::RewardHandler&) override {}
    void remove_onRewardedVideoAdRewardedEvent(const px::RewardHandler&) override {}
    void add_onInterstitialAdOpenedEvent(const px::AdInfoHandler& h) override { opened.Add(h); }
    void remove_onInterstitialAdOpenedEvent(const px::AdInfoHandler& h) override { opened.Remove(h); }
    void add_onInterstitialAdClosedEvent(const px::AdInfoHandler& h) override { closed.Add(h); }
    void remove_onInterstitialAdClosedEvent(const px::AdInfoHandler& h) override { closed.Remove(h); }

    // Loops over a copy of the list, so a handler that subscribes or unsubscribes while it runs
    // cannot invalidate the iteration. Interstitial handlers get the same RewardedVideo info, so
    // the list chosen, not the info, says which event happened.
    static void Raise(const px::HandlerList<const px::AdInfo&>& list) {
        const px::AdInfo info("unit", px::AdType::RewardedVideo, px::AdPlacementType::Default);
        for (const auto& h : std::vector(list.Items())) h(info);
    }
    px::HandlerList<const px::AdInfo&> videoClosed, videoStarted, opened, closed;
    std::vector<std::string> designEvents;
};

struct AfkTimer : ::testing::Test {
    eng::testing::World world;
    std::shared_ptr<AdEvents> ads = std::make_shared<AdEvents>();
    meta::PlayerAFKManager* afk = nullptr;
    eng::GameObject* countdown = nullptr;
    std::vector<std::string> requested;
    bool canShow = true;
    bool canCount = true;

    // The order matters: the package is registered, the ad bridge injected and the settings record
    // put under its resource path before Init runs, and the manager is created only after that.
    AfkTimer() {
        meta::afktimer::RuntimeRegister();
        px::QuorlVantleProxy::InjectImplementation(ads);
        px::QuorlVantleProxy::InjectEventsImplementation(ads);
        // A settings record with no proxy to inject, so the package's sends go out at once.
        auto settings = std::make_shared<meta::MetaServicesSettings>();
        settings->injectQuorlVantleProxy = false;
        world.Assets().Register<meta::MetaServicesSettings>(meta::MetaServices::ResourcePath, {settings});
        meta::MetaServices::Init();
        // The countdown object and label are assigned inside the same Instantiate call that adds
        // the manager, so both references are in place when the new objects go live.
        world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("PlayerAFKManager");
            afk = object->AddComponent<meta::PlayerAFKManager>();
            countdown = world.CreateObject("AfkCountdown", object->transform());
            afk->countdownUi = countdown;
            afk->countdownText = countdown->AddComponent<eng::ui::Label>();
            return 0;
        });
    }
    // The two conditions read the fixture's members at each call, so a test can flip canShow or
    // canCount in the middle of a run. It may be called again on the same manager with other
    // settings.
    void Initialize(meta::PlayerAFKParameters settings = {}) {
        afk->Initialize(
            settings, [this] { return canShow; }, [this] { return canCount; },
            [this](const std::string& placement) { requested.push_back(placement); });
    }
};

TEST_F(AfkTimer, AnIdlePlayerSeesTheCountdownAndThenTheInterstitialIsAskedFor) {
    Initialize();
    EXPECT_FALSE(countdown->activeSelf());
    // The default settings give 5 idle seconds and then a 5 second countdown. The checks straddle
    // both limits: hidden at 4.9 and shown at 5.9, nothing requested at 9.9 and one request at
    // 10.1.
    world.StepSeconds(4.9, kFrame);
    EXPECT_FALSE(countdown->activeSelf());
    world.StepSeconds(1.0, kFrame);
    EXPECT_TRUE(countdown->activeSelf());
    world.StepSeconds(4.0, kFrame);
    EXPECT_TRUE(requested.empty());
    world.StepSeconds(0.2, kFrame);

    EXPECT_EQ(requested, (std::vector<std::string>{"AFK IS"}));
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(world.Texts("AfkCountdown"),
              (std::vector<std::string>{"Ads in 5", "Ads in 4", "Ads in 3", "Ads in 2", "Ads in 1", "Ads in 0"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK IS"), 1);
}

TEST_F(AfkTimer, ATouchHidesTheCountdownAndStartsOver) {
    Initialize();
    world.StepSeconds(7.0, kFrame);
    ASSERT_TRUE(countdown->activeSelf());
    world.Input().Tap({100, 100});
    world.StepFrames(2, kFrame);
    EXPECT_FALSE(countdown->activeSelf());
    // The two frames and 9.5 seconds since the tap stay just under the full 10, and one more
    // second passes it. Had the tap not reset the timers, the request would have come about 3
    // seconds after it.
    world.StepSeconds(9.5, kFrame);
    EXPECT_TRUE(requested.empty());
    world.StepSeconds(1.0, kFrame);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(AfkTimer, AFrozenGameCountsNothing) {
    Initialize();
    eng::Time::SetTimeScale(0);
    world.StepSeconds(20.0, kFrame);
    EXPECT_TRUE(requested.empty());
    // Deriving real time by dividing a frame's scaled time by the scale would give 0/0 here, and a
    // NaN would spoil every later sum.
    EXPECT_TRUE(std::isfinite(afk->currentAfkTimer));
    EXPECT_FLOAT_EQ(afk->currentAfkTimer, 0.0f);

    eng::Time::SetTimeScale(0.5f);  // real seconds, whatever the scale
    // At half scale 10.2 real seconds are only 5.1 game seconds, so a timer counting game time
    // would not have made its request yet.
    world.StepSeconds(10.2, kFrame);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(AfkTimer, NothingShowsWhileTheGameForbidsItOrTheFeatureIsOff) {
    canShow = false;
    Initialize();
    world.StepSeconds(15.0, kFrame);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(world.Texts("AfkCountdown").empty());

    canShow = true;
    // The switches are tested one at a time: first no ad may be shown, then counting is forbidden.
    // Each run lasts 15 seconds, well beyond the 10 that would otherwise bring a request.
    canCount = false;
    world.StepSeconds(15.0, kFrame);
    EXPECT_TRUE(requested.empty());

    canCount = true;
    meta::PlayerAFKParameters off;
    off.enabled = false;
    // Both switches are true again, so only the disabled setting holds the request back; the
    // manager switches its own object off.
    Initialize(off);
    EXPECT_FALSE(afk->gameObject()->activeSelf());
    world.StepSeconds(15.0, kFrame);
    EXPECT_TRUE(requested.empty());
}

}  // namespace

namespace {

// The edge cases of the idle countdown, each run frame by frame from the start on the given settings: when the
// interstitial may be shown, a tap, a freeze by another owner; then when "AFK IS" was asked for (real seconds)
// and what the label showed.
struct IdleCase {
    const char* name;
    meta::PlayerAFKParameters settings;
    double runSeconds;
    double showableFrom = 0;  // before it no interstitial is available
    // A negative value means no tap; otherwise one tap goes in before the first frame that starts
    // at or after this time.
    double tapAt = -1;
    double frozenUntil = 0;  // another freezer's hold from the start
    // Expected request times in unscaled seconds; an empty list means that no request may come.
    std::vector<double> requests;
    std::vector<std::string> texts;  // empty: not checked
    double firstLabelAt = -1;        // -1: the label never shows at a frame's end
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kFullCount{"Ads in 5", "Ads in 4", "Ads in 3", "Ads in 2", "Ads in 1", "Ads in 0"};

struct AfkIdle : AfkTimer, ::testing::WithParamInterface<IdleCase> {};

TEST_P(AfkIdle, RequestsAndLabels) {
    const IdleCase& c = GetParam();
    std::vector<double> requests;
    // Set before Initialize, so a case with a later showableFrom begins with no ad available from
    // its very first frame.
    canShow = c.showableFrom <= 0;
    // Calls the manager directly instead of the fixture's helper, because this callback must note
    // the time of each request.
    afk->Initialize(
        c.settings, [this] { return canShow; }, [this] { return canCount; },
        [&](const std::string& placement) {
            EXPECT_EQ(placement, "AFK IS");
            requests.push_back(eng::Time::UnscaledTime());
        });
    if (c.frozenUntil > 0) kit::TimeScale::Hold("NoConnectionPopup");
    double firstLabel = -1;
    bool tapped = false;
    // Changes due at a given time are applied before the frame is stepped, so that frame already
    // sees them.
    while (eng::Time::UnscaledTime() < c.runSeconds) {
        const double now = eng::Time::UnscaledTime();
        if (now >= c.showableFrom) canShow = true;
        // Runs again on every frame after the freeze is over; the repeats are harmless because
        // releasing an owner that holds nothing changes nothing.
        if (c.frozenUntil > 0 && now >= c.frozenUntil) kit::TimeScale::Release("NoConnectionPopup");
        if (c.tapAt >= 0 && !tapped && now >= c.tapAt) {
            world.Input().Tap({100, 100});
            tapped = true;
        }
        world.StepFrame(kFrame);
        // Looks only after the whole frame has run. A label shown and hidden within one frame is
        // missed and leaves -1, as the case without a countdown expects.
        if (firstLabel < 0 && countdown->activeSelf()) firstLabel = eng::Time::UnscaledTime();
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists. The tolerance of
    // 0.05 seconds is three frames.
    ASSERT_EQ(requests.size(), c.requests.size());
    for (size_t i = 0; i < requests.size(); ++i) EXPECT_NEAR(requests[i], c.requests[i], 0.05);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK IS"), static_cast<int>(c.requests.size()));
    if (!c.texts.empty()) {
        EXPECT_EQ(world.Texts("AfkCountdown"), c.texts);
    }
    if (c.firstLabelAt < 0) {
        EXPECT_LT(firstLabel, 0);
    } else {
        EXPECT_NEAR(firstLabel, c.firstLabelAt, 0.05);
    }
    EXPECT_EQ(afk->gameObject()->activeSelf(), c.settings.enabled);
}

// Times add up from the settings: a tap at 7 gives 7 + 5 + 5 = 17, and a freeze until 20 gives 20
// + 5 + 5 = 30. Lacking an ad until 20 is different: idle time has gone on counting, so the label
// shows at once and the request follows at 20 + 5 = 25. The first label stays at 5 in the touch
// case because it came before the tap.
INSTANTIATE_TEST_SUITE_P(
    Table, AfkIdle,
    ::testing::Values(
        IdleCase{"Defaults", {}, 12, 0, -1, 0, {10}, kFullCount, 5},
        IdleCase{"ATouchRestartsTheCount", {}, 19, 0, 7, 0, {17}, {}, 5},
        // The countdown resets only below the threshold, which no idle time never is.
        IdleCase{"NoIdleTimeATouchDoesNotResetTheCountdown", {true, 0, 5}, 7, 0, 2, 0, {5}, {}, 0},
        IdleCase{
            "NoCountdownTheLabelShowsAndHidesInTheRequestsFrame", {true, 5, 0}, 7, 0, -1, 0, {5}, {"Ads in 0"}, -1},
        IdleCase{"NoInterstitialThenOneTheCountdownRunsItsFullLength", {}, 26, 20, -1, 0, {25}, kFullCount, 20},
        IdleCase{"FrozenByAnotherOwnerNothingCounts", {}, 31, 0, -1, 20, {30}, kFullCount, 25},
        IdleCase{"FeatureOff", {false, 5, 5}, 20, 0, -1, 0, {}, {}, -1}),
    [](const ::testing::TestParamInfo<IdleCase>& param) { return std::string(param.param.name); });

// The package's analytics over one countdown that the player breaks off and one that ends in the request.
TEST_F(AfkTimer, ReportsThePackageAnalytics) {
    Initialize();
    world.StepSeconds(6.0, kFrame);
    world.Input().Tap({100, 100});
    world.StepFrames(2, kFrame);
    world.StepSeconds(10.2, kFrame);
    // Each countdown gives one Suggested. The tap at 6 seconds closes the first with Interacted,
    // and the request closes the second with Triggered.
    EXPECT_EQ(ads->designEvents, (std::vector<std::string>{
                                     "InternalPackage:AFKTimer:1:Installed", "InternalPackage:AFKTimer:1:Enabled",
                                     "InternalPackage:AFKTimer:1:Suggested", "InternalPackage:AFKTimer:1:Interacted",
                                     "InternalPackage:AFKTimer:1:Suggested", "InternalPackage:AFKTimer:1:Triggered"}));
    EXPECT_EQ(eng::Prefs::GetInt(
                  meta::MetaServices::PackageFlagKey(meta::afktimer::PackageId, meta::MetaServices::kSuggestedFlag)),
              0);
}

// What freezes the game, in overlapping order: each step, then the time scale after it. Each freezer holds on its
// own, so the scale comes back only when the last one lets go, to the value the game last set.
enum class Step {
    VideoStarted,
    VideoClosed,
    AdOpened,
    AdClosed,
    Pause,
    Resume,
    FocusLost,
    FocusBack,
    Popup,
    PopupGone,
    GameSetsHalf
};
struct FreezeCase {
    const char* name;
    bool enabled;
    // Each scale is the one expected one frame after its step, not the one that the step sets.
    std::vector<std::pair<Step, float>> steps;
};

TEST_F(AfkTimer, OverlappingFreezesHoldTheGameUntilTheLastEnds) {
    const FreezeCase cases[] = {
        {"a video, then the app paused and resumed",
         true,
         {{Step::VideoStarted, 0}, {Step::Pause, 0}, {Step::Resume, 0}, {Step::VideoClosed, 1}}},
        {"pause and focus overlap",
         true,
         {{Step::FocusLost, 0}, {Step::Pause, 0}, {Step::FocusBack, 0}, {Step::Resume, 1}}},
        {"an interstitial's close restores nothing stale",
         true,
         {{Step::GameSetsHalf, 0.5f},
          {Step::AdClosed, 0.5f},
          {Step::Popup, 0},
          {Step::AdClosed, 0},
          {Step::PopupGone, 0.5f}}},
        {"the game's own scale set during a video",
         true,
         {{Step::VideoStarted, 0}, {Step::GameSetsHalf, 0}, {Step::VideoClosed, 0.5f}}},
        {"another freezer outlasts the video",
         true,
         {{Step::Popup, 0}, {Step::VideoStarted, 0}, {Step::VideoClosed, 0}, {Step::PopupGone, 1}}},
        {"an interstitial opened and closed", true, {{Step::AdOpened, 0}, {Step::AdClosed, 1}}},
        {"feature off: videos still freeze", false, {{Step::VideoStarted, 0}, {Step::VideoClosed, 1}}},
    };
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the scale that a GameSetsHalf case leaves at 0.5. It takes effect at once only
        // because the previous case ended with no hold; a write during a hold would wait.
        kit::TimeScale::Set(1);
        meta::PlayerAFKParameters settings;
        settings.enabled = c.enabled;
        // The same manager is initialized again for each case, so anything a case left behind
        // would show up in the next.
        Initialize(settings);
        for (const auto& [step, scale] : c.steps) {
            switch (step) {
                case Step::VideoStarted:
                    AdEvents::Raise(ads->videoStarted);
                    break;
                case Step::VideoClosed:
                    AdEvents::Raise(ads->videoClosed);
                    break;
                case Step::AdOpened:
                    AdEvents::Raise(ads->opened);
                    break;
                case Step::AdClosed:
                    AdEvents::Raise(ads->closed);
                    break;
                case Step::Pause:
                    world.SetPaused(true);
                    break;
                case Step::Resume:
                    world.SetPaused(false);
                    break;
                // Pause and focus count separately. In the overlap case focus returns while the
                // app is still paused, so the scale stays 0 until Resume brings back 1.
                case Step::FocusLost:
                    world.SetFocused(false);
                    break;
                case Step::FocusBack:
                    world.SetFocused(true);
                    break;
                case Step::Popup:
                    // Holds the time scale directly under another owner's name, so the manager has
                    // no part in this freeze and must not end it.
                    kit::TimeScale::Hold("NoConnectionPopup");
                    break;
                case Step::PopupGone:
                    kit::TimeScale::Release("NoConnectionPopup");
                    break;
                case Step::GameSetsHalf:
                    kit::TimeScale::Set(0.5f);
                    break;
            }
            world.StepFrame(kFrame);
            EXPECT_EQ(eng::Time::TimeScale(), scale) << "after step " << static_cast<int>(step);
        }
        EXPECT_FALSE(afk->IsPaused());
        EXPECT_FALSE(kit::TimeScale::IsHeld());
    }
    // Four cases play a video, including the one with the feature off. Exactly four logs also show
    // that initializing again does not add a second set of handlers, which would log an event
    // twice.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK RV started"), 4);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK RV closed"), 4);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK IS opened"), 1);
    // Two closes come from the case where no interstitial was opened and one from the open and
    // close pair. A close without an open is logged but leaves the scale alone.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "AFK IS closed"), 3);
    EXPECT_GE(world.CountLogs(eng::LogLevel::Trace, "Saving time scale to 1"), 1);
    EXPECT_GE(world.CountLogs(eng::LogLevel::Trace, "Restoring time scale to 0.5"), 1);
}

TEST_F(AfkTimer, APauseHidesTheCountdownAndZeroesTheTimers) {
    Initialize();
    world.StepSeconds(7.0, kFrame);
    ASSERT_TRUE(countdown->activeSelf());
    world.SetFocused(false);
    // Checked without stepping a frame, so the focus change itself must hide the countdown and
    // clear the timer.
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_TRUE(afk->IsPaused());
    EXPECT_EQ(afk->currentAfkTimer, 0.0f);
    world.StepSeconds(30.0, kFrame);
    EXPECT_TRUE(requested.empty());
    world.SetFocused(true);
    // The 30 seconds out of focus count for nothing, and the timer starts from zero again: 10.2
    // seconds cover the full 10 and bring a single request.
    world.StepSeconds(10.2, kFrame);
    EXPECT_EQ(requested.size(), 1u);
}

}  // namespace
