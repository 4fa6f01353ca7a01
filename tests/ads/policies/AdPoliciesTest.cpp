/*
 * Drives the ad pacing rules through a blocker that reads a shared game state, with time set by
 * hand so that limits can be tested to the second. Impressions and completed levels go into the
 * state, and the blocker's answers and refusal messages are then compared with the expected ones.
 * The last tests build the controller that feeds such a state from provider events and analytics,
 * and check how a stored preference tells the first session from later ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/policies/AdPolicies.h"
#include "ads/policies/AdsGameState.h"
#include "ads/policies/PolicyAdBlocker.h"
#include "ads/support/AdsFakes.h"
#include "eng/prefs/Prefs.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/LevelCompleted.h"

namespace {

using ads::AdPolicies;
using ads::AdPolicyConfig;
using ads::PolicyAdBlocker;
using sdk::AdType;
using Seconds = ads::IGameClock::Duration;

// A blocker over the record's policies (pacing on) and a game state on a hand-set clock.
struct PolicyRig {
    // The rig and the blocker share one state, so whatever a test records later changes the next
    // answer. The firstSession flag goes to both the state and the policies, because startup
    // delays differ between the first session and later ones.
    explicit PolicyRig(bool firstSession, AdPolicyConfig config = Paced()) {
        clock = std::make_shared<adstest::ManualClock>();
        state = std::make_shared<ads::AdsGameState>(firstSession, clock);
        blocker = std::make_shared<PolicyAdBlocker>(state);
        blocker->SetPolicies(AdPolicies::FromConfig(config, firstSession));
    }
    // Only the switch is set; the other values stay at the config's defaults. The expected numbers
    // in these tests, such as the 300 s startup delay, the 90 s spacing and the limit of 50, rest
    // on those defaults.
    static AdPolicyConfig Paced() {
        AdPolicyConfig c;
        c.UseAdPolicies = true;
        return c;
    }
    // Sets an absolute time since startup rather than adding to the current one.
    void At(double seconds) { clock->now = Seconds(seconds); }
    void ShowAt(AdType type, double seconds) {
        // The clock must be set before the impression is recorded, because the spacing is measured
        // from the clock's time at that moment.
        At(seconds);
        state->RecordAdImpression(type);
    }

    std::shared_ptr<adstest::ManualClock> clock;
    std::shared_ptr<ads::AdsGameState> state;
    std::shared_ptr<PolicyAdBlocker> blocker;
};

TEST(AdPolicyPacing, InterstitialStartupDelayAndSpacingAtTheirEdges) {
    struct Case {
        const char* name;
        bool firstSession;
        AdType shownBefore;  // Undefined: nothing shown
        double shownAt;
        double askAt;
        bool allowed;
    };
    // Both limits are inclusive. An interstitial shown at 100 s and asked about at 189 s is 89 s
    // old, so the next is refused; at 190 s the full 90 s have passed and it is allowed. The
    // startup delay likewise ends at exactly 300 s.
    const Case cases[] = {
        {"first session, 299 s", true, AdType::Undefined, 0, 299, false},
        {"first session, 300 s", true, AdType::Undefined, 0, 300, true},
        {"first session, 301 s", true, AdType::Undefined, 0, 301, true},
        {"later session, at start", false, AdType::Undefined, 0, 0, true},
        {"89 s after an interstitial", false, AdType::Interstitial, 100, 189, false},
        {"90 s after an interstitial", false, AdType::Interstitial, 100, 190, true},
        {"89 s after a rewarded video", false, AdType::RewardedVideo, 100, 189, false},
        {"90 s after a rewarded video", false, AdType::RewardedVideo, 100, 190, true},
        {"a banner does not space interstitials", false, AdType::Banner, 100, 101, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps impressions from one row out of the next.
        PolicyRig rig(c.firstSession);
        if (c.shownBefore != AdType::Undefined) rig.ShowAt(c.shownBefore, c.shownAt);
        rig.At(c.askAt);
        EXPECT_EQ(rig.blocker->CanShowAd(AdType::Interstitial), c.allowed);
        EXPECT_TRUE(rig.blocker->CanPreloadAd(AdType::Interstitial)) << "preloading has no delay by default";
    }
}

TEST(AdPolicyPacing, EveryFiftiethRewardedImpressionStartsACooldownThatEndsStrictlyAfterIt) {
    struct Case {
        const char* name;
        int limit;
        int impressions;
        double askAfterLast;
        bool allowed;
    };
    // The cooldown edge is exclusive, unlike the interstitial spacing. With 50 impressions the
    // last falls at 1049 s, so asking 300 s later, at 1349 s, is still refused and 1350 s is
    // allowed. The cooldown belongs to multiples of the limit: the 51st impression lifts it at
    // once and the 100th starts it again.
    const Case cases[] = {
        {"49th impression: no cooldown", 50, 49, 1, true},
        {"50th, 299 s on", 50, 50, 299, false},
        {"50th, 300 s on: still cooling down", 50, 50, 300, false},
        {"50th, 301 s on", 50, 50, 301, true},
        {"51st: no cooldown", 50, 51, 1, true},
        {"100th, 300 s on", 50, 100, 300, false},
        {"a limit of 0 never cools down", 0, 50, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdPolicyConfig config = PolicyRig::Paced();
        config.RewardedAdPolicies.ShowImprLimit = c.limit;
        PolicyRig rig(false, config);
        // Impressions are one second apart from 1000 s on, so the last one is at 1000 +
        // impressions - 1, the base for the asking time below.
        for (int i = 0; i < c.impressions; ++i) rig.ShowAt(AdType::RewardedVideo, 1000 + i);
        rig.At(1000 + c.impressions - 1 + c.askAfterLast);
        EXPECT_EQ(rig.blocker->CanShowAd(AdType::RewardedVideo), c.allowed);
    }
}

TEST(AdPolicyPacing, TogglesGroupsAndTheRecordSwitch) {
    {
        SCOPED_TRACE("no policy set: nothing is allowed");
        auto state = std::make_shared<ads::AdsGameState>(false, std::make_shared<adstest::ManualClock>());
        // SetPolicies is not called here, and a blocker without policies refuses instead of
        // letting ads through.
        PolicyAdBlocker blocker(state);
        EXPECT_FALSE(blocker.IsAdTypeAllowed(AdType::Banner));
        EXPECT_FALSE(blocker.CanPreloadAd(AdType::Banner));
        EXPECT_FALSE(blocker.CanShowAd(AdType::Banner));
    }
    {
        SCOPED_TRACE("pacing off: everything, at once, even a refusing toggle");
        AdPolicyConfig config;
        // UseAdPolicies is left at its default, which is off, so this refusal has no effect. The
        // rig also runs as a first session at time 0, where paced interstitials and banners would
        // still be waiting.
        config.InterstitialAdPolicies.AllowAds = false;
        PolicyRig rig(true, config);
        for (AdType type : {AdType::Interstitial, AdType::RewardedVideo, AdType::Banner}) {
            EXPECT_TRUE(rig.blocker->IsAdTypeAllowed(type));
            EXPECT_TRUE(rig.blocker->CanPreloadAd(type));
            EXPECT_TRUE(rig.blocker->CanShowAd(type));
        }
    }
    {
        SCOPED_TRACE("a format switched off refuses only itself");
        AdPolicyConfig config = PolicyRig::Paced();
        config.BannerAdPolicies.AllowAds = false;
        PolicyRig rig(false, config);
        EXPECT_FALSE(rig.blocker->IsAdTypeAllowed(AdType::Banner));
        EXPECT_FALSE(rig.blocker->CanPreloadAd(AdType::Banner));
        EXPECT_FALSE(rig.blocker->CanShowAd(AdType::Banner));
        EXPECT_TRUE(rig.blocker->CanShowAd(AdType::Interstitial));
        EXPECT_TRUE(rig.blocker->CanShowAd(AdType::RewardedVideo));
        EXPECT_TRUE(rig.blocker->CanShowAd(AdType::OfferWall)) << "no group: allowed";
    }
    {
        SCOPED_TRACE("the banner's startup delay holds in the first session only");
        PolicyRig first(true);
        PolicyRig later(false);
        // One second short of the banner's 400 s delay in a first session; the later session is
        // asked at time 0 and is already allowed.
        first.At(399);
        later.At(0);
        EXPECT_FALSE(first.blocker->CanShowAd(AdType::Banner));
        EXPECT_TRUE(later.blocker->CanShowAd(AdType::Banner));
        first.At(400);
        EXPECT_TRUE(first.blocker->CanShowAd(AdType::Banner));
    }
    {
        SCOPED_TRACE("a preload delay keeps preloading waiting");
        AdPolicyConfig config = PolicyRig::Paced();
        // The limit is inclusive: 9 s is refused and 10 s is allowed. It holds although the rig is
        // not in its first session.
        config.RewardedAdPolicies.PreloadBootDelay = 10;
        PolicyRig rig(false, config);
        rig.At(9);
        EXPECT_FALSE(rig.blocker->CanPreloadAd(AdType::RewardedVideo));
        rig.At(10);
        EXPECT_TRUE(rig.blocker->CanPreloadAd(AdType::RewardedVideo));
    }
}

TEST(AdPolicyPacing, LevelPoliciesCountFromTheLastImpressionAndAllowTheFirst) {
    AdPolicyConfig config = PolicyRig::Paced();
    // Both time spacings are switched off so that level counts alone decide. The interstitial
    // shown at 10 s would otherwise block the remaining checks, as the clock does not move again.
    config.InterstitialAdPolicies.ShowFrequencySeconds = 0;
    config.InterstitialAdPolicies.ShowDelayAfterRv = 0;
    config.InterstitialAdPolicies.ShowFrequencyLevels = 2;
    config.InterstitialAdPolicies.ShowFinishLevels = 1;
    PolicyRig rig(false, config);
    EXPECT_FALSE(rig.blocker->CanShowAd(AdType::Interstitial)) << "one level to finish first";
    rig.state->RecordLevelCompleted();
    EXPECT_TRUE(rig.blocker->CanShowAd(AdType::Interstitial)) << "the first interstitial ignores the level spacing";
    // This impression is recorded with one level completed. The next completion makes the distance
    // 2 - 1 = 1, below the required 2, and the one after makes it 3 - 1 = 2, which allows the ad.
    rig.ShowAt(AdType::Interstitial, 10);
    rig.state->RecordLevelCompleted();
    EXPECT_FALSE(rig.blocker->CanShowAd(AdType::Interstitial));
    rig.state->RecordLevelCompleted();
    EXPECT_TRUE(rig.blocker->CanShowAd(AdType::Interstitial));
}

TEST(AdPolicyMessages, RefusalsAreListedShowPoliciesFirstWithShortDurations) {
    AdPolicyConfig config = PolicyRig::Paced();
    // 3725 s is 1 h, 2 min and 5 s, which gives the third line of the message its 1:02:05 and sets
    // it apart from the 300 s show delay.
    config.InterstitialAdPolicies.PreloadOnboardingBootDelay = 3725;
    PolicyRig rig(true, config);
    rig.ShowAt(AdType::RewardedVideo, 10);
    rig.At(20);
    // At 20 s three rules refuse together: the show delay of 300 s, the rewarded video shown 10 s
    // ago, and the preload delay. Preload refusals are part of the message too, after the show
    // refusals, with one line for each.
    EXPECT_EQ(rig.blocker->CreateCannotShowAdMessage(AdType::Interstitial),
              "Game startup delay (0:05:00)\nCannot show 90 seconds after RewardedVideo.\n"
              "Game startup delay (1:02:05)");
    // By 4000 s both startup delays are over and the rewarded video is long past, which leaves the
    // spacing after this new interstitial as the sole refusal.
    rig.ShowAt(AdType::Interstitial, 4000);
    EXPECT_EQ(rig.blocker->CreateCannotShowAdMessage(AdType::Interstitial),
              "Cannot show 90 seconds after Interstitial.");
    // A thousand seconds after the last interstitial nothing refuses, and the message is empty.
    rig.At(5000);
    EXPECT_EQ(rig.blocker->CreateCannotShowAdMessage(AdType::Interstitial), "");

    // One rewarded video was already shown at 10 s, so 49 more reach the limit of 50. The clock
    // stays at 6000 s, inside the cooldown, for the checks that follow.
    for (int i = 0; i < 49; ++i) rig.ShowAt(AdType::RewardedVideo, 6000);  // the 50th of the run
    EXPECT_EQ(rig.blocker->CreateCannotShowAdMessage(AdType::RewardedVideo),
              "Cooldown every 50 RewardedVideo (0:05:00)");
    EXPECT_EQ(rig.blocker->CreateCannotShowAdMessage(AdType::OfferWall),
              "No policies are defined for this ad type. Something went wrong.");
    // Shares the populated state but has no policies, so the message reports the blocker itself
    // rather than a pacing rule.
    PolicyAdBlocker bare(rig.state);
    EXPECT_EQ(bare.CreateCannotShowAdMessage(AdType::Interstitial), "PolicyAdBlocker is not initialized.");

    // The typed view has its ad type bound at construction and must give the same answers as the
    // blocker it wraps.
    ads::TypedAdBlocker typed(rig.blocker, AdType::RewardedVideo);
    EXPECT_FALSE(typed.CanShowAd());
    EXPECT_EQ(typed.CreateCannotShowAdMessage(), "Cooldown every 50 RewardedVideo (0:05:00)");
}

TEST(AdPolicyMessages, ShortDurationsWriteHoursMinutesSecondsAndMore) {
    // Hours are not padded, and days appear in front when there are some: 90061 s is 86400 + 3600
    // + 60 + 1, written 1:1:01:01. Fractions follow the seconds without trailing zeros, and a
    // negative duration has one sign in front of the whole text.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00:00"},       {300, "0:05:00"},   {3661, "1:01:01"},
        {90061, "1:1:01:01"}, {1.5, "0:00:01.5"}, {-90, "-0:01:30"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ads::FormatShortDuration(Seconds(seconds)), text) << seconds;
}

TEST(AdsGameStateController, CountsLevelsAndImpressionsOnTheMainThreadAndMarksTheFirstSession) {
    eng::testing::World world;
    // The test needs prefs without the mark; with it, the controller would report a later session.
    ASSERT_FALSE(eng::Prefs::HasKey(ads::AdsGameStateController::FirstSessionKey));
    adstest::ScriptedInterstitialProvider interstitial;
    adstest::ScriptedRewardedProvider rewarded;
    // Declared after the providers it listens to, so it is destroyed before them.
    ads::AdsGameStateController controller(interstitial, rewarded);
    const auto& state = *controller.GameState();
    EXPECT_TRUE(state.IsFirstGameSession());
    EXPECT_EQ(eng::Prefs::GetInt(ads::AdsGameStateController::FirstSessionKey), 1);
    EXPECT_EQ(world.Trace().OfKind("prefs").size(), 1u) << "the mark is saved when it is set, not at a later save";
    // The mark is now stored, yet the flag still reads true: the answer must not flip within a run
    // because the controller has written the key.
    EXPECT_TRUE(ads::AdsGameStateController::ReadOnboardingFlag()) << "decided once for the run";

    // One event counts as one level, whatever number it carries: the 3 still gives a count of 1.
    sdk::analytics::AnalyticsEventTracker::TrackEvent(std::make_shared<sdk::analytics::LevelCompleted>(3));
    adstest::Advance(world, 2);
    EXPECT_EQ(state.LevelCompletedCount(), 1);

    rewarded.RaiseShown("RV");
    interstitial.RaiseShown("IS");
    interstitial.RaiseShown("IS");
    // The events have been raised but no frame has run yet. The counts change in the next frame,
    // so code that reads them straight after an event sees the old values.
    EXPECT_EQ(state.GetAdImpressionCount(AdType::Interstitial), 0) << "not inside the provider's call";
    world.StepFrame(adstest::kFrame);
    EXPECT_EQ(state.GetAdImpressionCount(AdType::RewardedVideo), 1);
    EXPECT_EQ(state.GetAdImpressionCount(AdType::Interstitial), 2);
    EXPECT_EQ(state.GetAdImpressionCount(AdType::Banner), 0);
    ads::GameSessionSnapshot snapshot;
    // Stops the test if there is no snapshot, since the checks below read its fields.
    ASSERT_TRUE(state.TryGetLastImpressionGameSnapshot(AdType::Interstitial, snapshot));
    EXPECT_EQ(snapshot.LevelsCompleted, 1);
    // The tolerance of 0.05 s is about three frames of 1/64 s, enough for the frame that carries
    // the impression over.
    EXPECT_NEAR(snapshot.TimeSinceGameLaunch.count(), world.Time().realtime, 0.05);
    EXPECT_FALSE(state.TryGetLastImpressionGameSnapshot(AdType::Banner, snapshot));
}

TEST(AdsGameStateController, AStoredMarkMeansALaterSession) {
    eng::testing::World world;
    // The mark has to be stored before the controller is built, which is when the session is
    // decided.
    eng::Prefs::SetInt(ads::AdsGameStateController::FirstSessionKey, 1);
    adstest::ScriptedInterstitialProvider interstitial;
    adstest::ScriptedRewardedProvider rewarded;
    ads::AdsGameStateController controller(interstitial, rewarded);
    EXPECT_FALSE(controller.GameState()->IsFirstGameSession());
}

}  // namespace
