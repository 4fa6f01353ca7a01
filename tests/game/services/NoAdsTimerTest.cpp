#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/ui/Widgets.h"
#include "game/ads/AdsControlPanelUI.h"
#include "game/screens/UIManager.h"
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

// The game scene at its menu with the no-ads panel open and a rewarded video always ready.
struct NoAdsTimer : support::GameSceneTest {
    void SetUp() override {
        Start();
        timer = NoAdsTimerManager::Instance();
        panel = UIManager::Instance()->refs.adsControlPanelUI.Get();
        bridge = support::FakeAds(*AdManager::Instance());
        bridge->rewarded = true;
        panel->Toggle(true);
    }
    // One press of the panel's video button, and the video watched to its reward (or closed early).
    void Video(bool watched) {
        ASSERT_TRUE(Button("NoAds24HButton")->Click());
        if (watched)
            sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("NoAds24H", "x", 1), kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd);
    }
    eng::ui::Button* Button(const char* name) const {
        return panel->transform()->Find(name)->gameObject()->GetComponent<eng::ui::Button>();
    }
    std::string Count() const { return panel->noAdsTimerVideosWatchedText->text(); }
    std::string TimeLeft() const { return panel->noAdsTimerText->text(); }
    int BannerCalls(const std::string& call) const {
        return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(), call));
    }
    void Seconds(float s) { world.Run(s); }

    NoAdsTimerManager* timer = nullptr;
    AdsControlPanelUI* panel = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
};

TEST_F(NoAdsTimer, FiveWatchedVideosEarnADayWithoutAdsCountedDownInRealSeconds) {
    Video(false);  // closed early: not counted
    for (int i = 0; i < 4; ++i) Video(true);
    EXPECT_EQ(timer->noAdsTimerVideosWatched, 4);
    EXPECT_TRUE(timer->AdsEnabled());
    EXPECT_EQ(Count(), "4/5");
    EXPECT_EQ(BannerCalls("HideBanner"), 0);

    Video(true);
    EXPECT_EQ(timer->noAdsTimerValue, NoAdsTimerManager::NOADS_TIMER_MAX_VALUE);
    EXPECT_FALSE(timer->AdsEnabled());
    EXPECT_EQ(BannerCalls("HideBanner"), 1);
    EXPECT_EQ(Count(), "5/5");
    EXPECT_EQ(TimeLeft(), "24:00:00");
    world.StepFrame(support::kFrame);
    EXPECT_FALSE(Button("NoAds24HButton")->CanClick()) << "no more videos while the day runs";
    // Real seconds: a frozen game still counts down.
    eng::Time::SetTimeScale(0);
    Seconds(1.0f);
    EXPECT_EQ(TimeLeft(), "23:59:59");
    eng::Time::SetTimeScale(1);
    // Rewarded videos stay; the banner's own load does not bring it back.
    EXPECT_TRUE(AdManager::Instance()->IsRVReady());
    AdManager::Instance()->ShowBanner();
    EXPECT_EQ(BannerCalls("ShowBanner"), 0);
}

TEST_F(NoAdsTimer, TheTimeLeftReadsInHoursMinutesOrSeconds) {
    const std::pair<int, const char*> cases[] = {{3661, "01:01:01"}, {86400, "24:00:00"}, {61, "01:01"}, {60, "01:00"},
                                                 {59, "0:59"},       {1, "0:01"},         {0, "0"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(AdsControlPanelUI::TimeLeftText(seconds), text) << seconds;
}

TEST_F(NoAdsTimer, ARestoreTakesTheTimeAwayOff) {
    struct Case {
        int saved;
        float idle;
        int countBefore;
        int left;
        int countAfter;
        bool hidden;
    };
    const Case cases[] = {
        {100, 40.9f, 2, 60, 2, true},   // whole idle seconds only
        {100, 200, 2, 0, 2, false},     // ran out while away, videos towards the next day kept
        {90000, 0, 5, 86400, 5, true},  // an absurd saved value is held to a day
        {100, 200, 5, 0, 0, false},     // a day that ran out while away is over: the count starts again
        {100, -50, 5, 150, 5, true},    // a clock set back lengthens the day
    };
    const int logs = world.CountLogs(eng::LogLevel::Trace, " NO ADS TIMER ACTIVE");
    int active = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " - " << c.idle << ", count " << c.countBefore);
        bridge->calls.clear();
        timer->noAdsTimerValue = 0;
        timer->noAdsTimerVideosWatched = c.countBefore;
        timer->SetNoAdsTimerValue(c.saved, c.idle);
        EXPECT_EQ(timer->noAdsTimerValue, c.left);
        EXPECT_EQ(timer->noAdsTimerVideosWatched, c.countAfter);
        EXPECT_EQ(BannerCalls("HideBanner"), c.hidden ? 1 : 0);
        active += c.hidden;
    }
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, " NO ADS TIMER ACTIVE"), logs + active);
}

TEST_F(NoAdsTimer, ThePeriodEndsAtZeroWithTheCountResetAndTheBannerBack) {
    timer->noAdsTimerVideosWatched = 5;
    timer->SetNoAdsTimerValue(3, 0);
    // A resume restores again: one countdown goes on, one second a second.
    Seconds(1.0f);
    timer->SetNoAdsTimerValue(2, 0);
    Seconds(1.0f);
    EXPECT_EQ(timer->noAdsTimerValue, 1);
    EXPECT_EQ(TimeLeft(), "0:01");
    Seconds(1.0f);
    EXPECT_EQ(timer->noAdsTimerValue, 0);
    EXPECT_EQ(timer->noAdsTimerVideosWatched, 0);
    EXPECT_TRUE(timer->AdsEnabled());
    EXPECT_EQ(TimeLeft(), "0");
    EXPECT_EQ(Count(), "0/5");
    EXPECT_EQ(BannerCalls("ShowBanner"), 1);
    world.StepFrame(support::kFrame);
    EXPECT_TRUE(Button("NoAds24HButton")->CanClick());
}

}  // namespace
}  // namespace game
