/*
 * Drives the ad facade through whole requests and checks what its listeners hear, in which order,
 * and what reaches the SDK. A fake bridge replaces the real one: its flags decide which ads are
 * available and its call list shows what the facade asked for. The SDK's answers are played by
 * hand through the static Deliver functions, so a shown ad stays open until a test closes it or
 * makes it fail. Listeners added in the fixture write to one shared list, which tests clear
 * between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "game/flow/GameManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/NoAdsTimerManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

const sdk::AdInfo kRewardedAd("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);
const sdk::AdInfo kInterstitialAd("IS_Default_01", sdk::AdType::Interstitial, sdk::AdPlacementType::Default);

// The game scene at its menu, its facade over a fake bridge; `events` records what the facade raised, in order.
struct AdManagerFacade : support::GameSceneTest {
    // The facade exists once the scene has started, so the fake goes in after Start. These
    // listeners are added before those of a test and so run ahead of them, which the expected
    // orders below rely on.
    void SetUp() override {
        Start();
        ads = AdManager::Instance();
        bridge = support::FakeAds(*ads);
        ads->InterstitialAttempted.Add([this] { events.push_back("Attempted"); });
        ads->InterstitialBeforePostCondition.Add([this] { events.push_back("BeforePostCondition"); });
        ads->InterstitialCompleted.Add([this] { events.push_back("Completed"); });
        ads->RewardedVideoCompleted.Add([this](bool ok) { events.push_back(ok ? "Rewarded:true" : "Rewarded:false"); });
    }
    // Plays the SDK's callbacks for a video watched to its end. The reward arrives before the
    // close, and each of the two makes the facade report a result.
    void WatchVideo() {
        sdk::QuorlBridge::DeliverRewardedVideoAdStarted(kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("MultiplyX3", "Gems", 1), kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd);
    }

    AdManager* ads = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
    std::vector<std::string> events;
};

// A request that cannot be met still runs its full course within the call. Game flow that waits
// for the completed event would otherwise hang whenever no ad is loaded.
TEST_F(AdManagerFacade, AnInterstitialNotReadyEndsAtOnceWithItsThreeEventsAndAWarning) {
    struct Case {
        const char* what;
        bool initialized;
        bool available;
    };
    for (const Case c : {Case{"SDK not initialised", false, true}, Case{"nothing loaded", true, false}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        bridge->calls.clear();
        bridge->initialized = c.initialized;
        bridge->interstitial = c.available;
        // The log keeps growing over both cases, so the count before the call is the baseline and
        // one more warning is expected each time.
        const int warnings = world.CountLogs(eng::LogLevel::Warning, "Interstitial [EndLevel] not ready yet!");
        ads->ShowInterstitial("EndLevel");
        EXPECT_EQ(events, (std::vector<std::string>{"Attempted", "BeforePostCondition", "Completed"}));
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Interstitial [EndLevel] not ready yet!"), warnings + 1);
        EXPECT_TRUE(bridge->calls.empty());
        EXPECT_FALSE(ads->isShowingAd);
        EXPECT_FALSE(ads->InterstitialAvailable());
    }
    // The request is recorded under its placement name even though no ad could be shown.
    EXPECT_EQ(AdRequests().back(), "EndLevel");
}

TEST_F(AdManagerFacade, AShownInterstitialEndsAtItsCloseOrShowFailure) {
    bridge->interstitial = true;
    using Ending = void (*)(const sdk::AdInfo&);
    // Both endings must lead to the same events. A failed show that raised nothing would leave the
    // showing flag set and the flow waiting.
    for (const Ending ending :
         {&sdk::QuorlBridge::DeliverInterstitialAdClosed, &sdk::QuorlBridge::DeliverInterstitialAdShowFailed}) {
        events.clear();
        bridge->calls.clear();
        ads->ShowInterstitial("MidLevel");
        EXPECT_EQ(bridge->calls, std::vector<std::string>{"ShowInterstitial:MidLevel"});
        // The flag is set by the request itself, before the SDK confirms anything, and the later
        // confirmation neither changes it nor raises an event.
        EXPECT_TRUE(ads->isShowingAd);
        sdk::QuorlBridge::DeliverInterstitialAdShowSucceeded(kInterstitialAd);
        EXPECT_TRUE(ads->isShowingAd);
        EXPECT_EQ(events, std::vector<std::string>{"Attempted"});
        ending(kInterstitialAd);
        EXPECT_FALSE(ads->isShowingAd);
        EXPECT_EQ(events, (std::vector<std::string>{"Attempted", "BeforePostCondition", "Completed"}));
    }
}

// High-value ads need both the switch and an available ad; otherwise the normal one is used. In
// the last row just the high-value ads are there, and both requests still go through.
TEST_F(AdManagerFacade, TheHighValueSwitchesPickTheHighValueAdOnlyWhenOneIsThere) {
    struct Case {
        bool switchOn, highValue, normal;
        std::string rewardedCall, interstitialCall;
    };
    const Case cases[] = {
        {true, true, true, "ShowHighValueRewardedVideoAd:MultiplyX3", "ShowHighValueInterstitial:EndLevel"},
        {true, false, true, "ShowRewardedVideoAd:MultiplyX3", "ShowInterstitial:EndLevel"},
        {false, true, true, "ShowRewardedVideoAd:MultiplyX3", "ShowInterstitial:EndLevel"},
        {true, true, false, "ShowHighValueRewardedVideoAd:MultiplyX3", "ShowHighValueInterstitial:EndLevel"},
    };
    ABManager* ab = ABManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switchOn << c.highValue << c.normal);
        ab->highValueAdsRV = ab->highValuesAdsIS = c.switchOn;
        bridge->highValueRewarded = bridge->highValueInterstitial = c.highValue;
        bridge->rewarded = bridge->interstitial = c.normal;
        bridge->calls.clear();
        // The two readiness checks differ. The rewarded one follows the normal video alone, so it
        // is false in the last row, while the interstitial one also counts a high-value ad when
        // its switch is on.
        EXPECT_EQ(ads->IsRVReady(), c.normal);
        EXPECT_EQ(ads->InterstitialAvailable(), c.normal || (c.switchOn && c.highValue));
        ads->ShowRewarded("MultiplyX3");
        ads->ShowInterstitial("EndLevel");
        EXPECT_EQ(bridge->calls, (std::vector<std::string>{c.rewardedCall, c.interstitialCall}));
        // Both ads are closed so that the next row starts with nothing showing.
        sdk::QuorlBridge::DeliverInterstitialAdClosed(kInterstitialAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd);
    }
}

// Unlike an interstitial, a rewarded request without a video raises no event at all, so a caller
// cannot wait for a result here. The attempt is still recorded.
TEST_F(AdManagerFacade, ARewardedRequestWithNothingAvailableChangesNothingAndReportsNothing) {
    ads->ShowRewarded("Revive");
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_FALSE(ads->isShowingAd);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AdRequests().back(), "Revive");
}

// Listeners hear two results for one watched video: true for the reward and false for the close. A
// listener must not take that later false as the loss of a reward already given.
TEST_F(AdManagerFacade, AWatchedVideoReportsTrueThenFalseAndRaisesTheCountdownToTwenty) {
    bridge->rewarded = true;
    GameManager& flow = Flow();
    for (const float before : {5.0f, 25.0f}) {
        SCOPED_TRACE(before);
        events.clear();
        flow.interstitialCountdown = before;
        ads->ShowRewarded("MultiplyX3");
        EXPECT_TRUE(ads->isShowingAd);
        WatchVideo();
        EXPECT_FALSE(ads->isShowingAd);
        EXPECT_EQ(events, (std::vector<std::string>{"Rewarded:true", "Rewarded:false"}));
        // The countdown is raised to the floor but never lowered: 5 becomes 20, while 25 stays 25.
        EXPECT_FLOAT_EQ(flow.interstitialCountdown, std::max(before, AdManager::kCountdownAfterReward));
    }
    // A video that fails to show gives one false and leaves the countdown.
    events.clear();
    flow.interstitialCountdown = 0;
    ads->ShowRewarded("MultiplyX3");
    sdk::QuorlBridge::DeliverRewardedVideoAdShowFailed(kRewardedAd);
    EXPECT_EQ(events, std::vector<std::string>{"Rewarded:false"});
    EXPECT_FALSE(ads->isShowingAd);
    EXPECT_FLOAT_EQ(flow.interstitialCountdown, 0.0f);
}

// One listener that throws must not stop those after it, nor let the exception escape into the SDK
// callback or the caller. The throwing handlers sit between the fixture's listeners and the
// "after" ones, so the order of events shows that the rest were still called.
TEST_F(AdManagerFacade, AFailingHandlerIsLoggedAndTheOthersStillHearTheResult) {
    bridge->rewarded = true;
    ads->RewardedVideoCompleted.Add([](bool) { throw std::runtime_error("broken screen"); });
    ads->RewardedVideoCompleted.Add([this](bool ok) { events.push_back(ok ? "after:true" : "after:false"); });
    ads->InterstitialCompleted.Add([] { throw std::runtime_error("broken flow"); });
    ads->InterstitialCompleted.Add([this] { events.push_back("after:Completed"); });

    ads->ShowRewarded("MultiplyX3");
    WatchVideo();
    ads->ShowInterstitial("EndLevel");  // nothing loaded: ends inside the call, which must not throw
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded:true", "after:true", "Rewarded:false", "after:false",
                                                "Attempted", "BeforePostCondition", "Completed", "after:Completed"}));
    EXPECT_TRUE(world.LoggedErrorContaining({"RewardedVideoCompleted", "broken screen"}));
    EXPECT_TRUE(world.LoggedErrorContaining({"InterstitialCompleted", "broken flow"}));
}

// An interstitial can be held twice: before it is tried, by the pre-condition, and before it
// completes, by the post-condition. Both are plain flags here, so the test decides in which frame
// each wait ends.
TEST_F(AdManagerFacade, ConditionsHoldTheRequestFrameByFrameAsTheyWereWhenTheWaitStarted) {
    bool pre = false;
    bool post = false;
    // A pre-condition installed by a listener of the attempt holds the same request.
    ads->InterstitialAttempted.Add([&] { ads->InterstitialPreCondition = [&] { return pre; }; });
    ads->InterstitialPostCondition = [&] { return post; };
    ads->ShowInterstitial("EndLevel");
    world.Run(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"Attempted"});
    pre = true;
    // A single frame is enough after the flag changes, because the condition is asked again every
    // frame. With no ad loaded the request then moves straight on to the post-condition wait.
    world.StepFrame(support::kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"Attempted", "BeforePostCondition"}));
    // Clearing the field does not end a wait under way; the time scale does not hold it either.
    ads->InterstitialPostCondition = nullptr;
    eng::Time::SetTimeScale(0);
    for (int i = 0; i < 3; ++i) world.StepFrame(support::kFrame);
    EXPECT_EQ(events.size(), 2u);
    post = true;
    world.StepFrame(support::kFrame);
    EXPECT_EQ(events.back(), "Completed");
    // The time scale is global, so it is put back to normal before the test ends.
    eng::Time::SetTimeScale(1);
}

TEST_F(AdManagerFacade, TheBannerLoadsAtInitialisationWhereTheSwitchSaysAndShowsOnlyWithAdsEnabled) {
    // The switches are set before the initialised event because the facade reads them while
    // handling it: one places the banner at the top, the other adds the loading of a high-value
    // interstitial.
    ABManager::Instance()->bannerAtTheTop = true;
    ABManager::Instance()->highValuesAdsIS = true;
    sdk::Events::RaiseInitialized();
    sdk::Events::RaiseInitialized();  // once only
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"LoadBanner:TOP", "LoadHighValueInterstitial"}));

    bridge->calls.clear();
    const sdk::AdInfo banner("BN_Default_01", sdk::AdType::Banner, sdk::AdPlacementType::Default);
    sdk::QuorlBridge::DeliverBannerAdLoaded(banner);
    // From here ads are off. Neither the second loaded banner nor the explicit ShowBanner may
    // reach the bridge as a show; a single hide is all that follows.
    NoAdsTimerManager::Instance()->ActivateNoAdsTimer();
    sdk::QuorlBridge::DeliverBannerAdLoaded(banner);
    ads->ShowBanner();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"ShowBanner", "HideBanner"}));
}

}  // namespace
}  // namespace game
