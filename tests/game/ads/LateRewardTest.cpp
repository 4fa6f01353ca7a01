#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonsRewards.h"
#include "game/economy/BoostedStartManager.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/UIAchievement.h"
#include "game/services/AdManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

const sdk::AdInfo kRewardedAd("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);

// What the ads layer raises: a show opened, its reward, its close by the player or by the close time-out, a show it
// refused.
void Open() { sdk::QuorlBridge::DeliverRewardedVideoAdStarted(kRewardedAd); }
void Reward() { sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("p", "x", 1), kRewardedAd); }
void Close() { sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd); }
void TimeOut() {
    sdk::AdInfo closed = kRewardedAd;
    closed.ClosedByTimeOut = true;
    sdk::QuorlBridge::DeliverRewardedVideoAdClosed(closed);
}
void Refuse() { sdk::QuorlBridge::DeliverRewardedVideoAdShowFailed(kRewardedAd); }

// A screen-bound button (the skip-timer one: its row's timer ends) and one whose reward stands on its own (the
// boosted start's drones), each with a probe counting its grants since it was last asked.
struct LateReward : support::GameSceneTest {
    struct Probe {
        RewardVideoButton* button = nullptr;
        std::function<int()> grants;
    };
    void SetUp() override {
        Start();
        ads = AdManager::Instance();
        bridge = support::FakeAds(*ads);
        bridge->rewarded = true;
    }
    template <class T>
    T* Make(const char* name) {
        eng::GameObject* object = world.CreateObject(name);
        object->AddComponent<eng::ui::Button>();
        return object->AddComponent<T>();
    }
    Probe SkipTimer() {
        auto* button = Make<RewardVideoButtonSkipTimer>("SkipTimer");
        button->rvPlacementName = "SkipTimerMission";
        UIAchievement* row = world.CreateObject("Row")->AddComponent<UIAchievement>();
        row->timerIsOn = true;
        button->uiAchievement = row;
        world.StepFrame(support::kFrame);
        return {button, [row] {
                    const int count = !row->timerIsOn;
                    row->timerIsOn = true;
                    return count;
                }};
    }
    Probe BoostedStart() {
        auto* button = Make<RewardVideoButtonBoostedStart>("BoostedStart");
        button->rvPlacementName = "BoostedStart";
        BoostedStartManager* boost = BoostedStartManager::Instance();
        boost->SetCurrentDronesNumber(0);
        world.StepFrame(support::kFrame);
        return {button, [boost] {
                    const int count = boost->CurrentDronesNumber() == RewardVideoButtonBoostedStart::kDrones;
                    boost->SetCurrentDronesNumber(0);
                    return count;
                }};
    }
    static void Press(RewardVideoButton* b) { b->gameObject()->GetComponent<eng::ui::Button>()->Click(); }

    AdManager* ads = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
};

// A show the layer ended by its time-out, whose reward comes after: the button that asked grants it once, while
// its screen is up; a screen-bound one whose screen has gone grants nothing and says so; one whose reward stands
// on its own grants it anyway. A show the player closed is over: a reward after it is no one's.
TEST_F(LateReward, ReachesTheButtonThatAskedOnce) {
    struct Case {
        const char* what;
        bool drones;
        bool screenGone;
        bool timedOut;
        int granted;
    };
    const Case cases[] = {
        {"on screen", false, false, true, 1},
        {"screen gone", false, true, true, 0},
        {"drones, screen gone", true, true, true, 1},
        {"closed by the player", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe = c.drones ? BoostedStart() : SkipTimer();
        Press(probe.button);
        Open();
        c.timedOut ? TimeOut() : Close();  // no reward yet
        EXPECT_EQ(probe.grants(), 0);
        if (c.screenGone) probe.button->gameObject()->SetActive(false);
        Reward();  // the player finished the video after all
        EXPECT_EQ(probe.grants(), c.granted);
        EXPECT_EQ(
            world.CountLogs(eng::LogLevel::Warning,
                            "RewardVideoButton: the late reward of \"SkipTimerMission\" came after its screen had "
                            "closed; nothing is granted"),
            c.screenGone && !c.drones ? 1 : 0);
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "AdManager: rewarded show " +
                                                              std::to_string(ads->RewardedShowsAsked()) +
                                                              " paid its reward after it had closed"),
                  c.timedOut ? 1 : 0);
        Reward();
        EXPECT_EQ(probe.grants(), 0) << "a second reward is no one's";
        world.Destroy(probe.button->gameObject());
        world.StepFrame(support::kFrame);
        world.Log().Clear();
    }
}

// The claim is on the show asked for, never on a later one: a newer show that opened ends it, and a button whose
// own show the layer refused (the late one may still be on screen) does not take the older show's reward.
TEST_F(LateReward, StaysWithItsOwnShow) {
    Probe first = SkipTimer();
    Probe second = BoostedStart();

    // A newer show opened and paid: only the button that asked for it grants.
    Press(first.button);
    Open();
    TimeOut();
    Press(second.button);
    Open();
    Reward();
    Close();
    EXPECT_EQ(first.grants(), 0);
    EXPECT_EQ(second.grants(), 1);
    Reward();
    EXPECT_EQ(first.grants() + second.grants(), 0);

    // The newer show refused while the older may still be on screen: the older one's reward is its asker's.
    Press(first.button);
    Open();
    TimeOut();
    Press(second.button);
    Refuse();
    Reward();
    EXPECT_EQ(first.grants(), 1);
    EXPECT_EQ(second.grants(), 0);
}

// The missions panel keeps its rows across lists, but never one whose skip video may still pay: a late reward is
// the row's that asked, so that row is made new at the next list, as every row was before.
TEST_F(LateReward, AMissionRowWhoseVideoMayStillPayIsNotKept) {
    Levels().SetCurrentLevelIndex(1);
    AchievenmentListIngame& panel = *AchievenmentListIngame::Instance();
    panel.OpenWindow();
    const auto row = [&panel](std::string_view key) -> UIAchievement* {
        for (eng::Transform* child : panel.itemsContainer->transform()->children())
            if (auto* r = child->gameObject()->GetComponent<UIAchievement>(); r && r->key == key) return r;
        return nullptr;
    };
    UIAchievement* asked = row("Finish");
    ASSERT_NE(asked, nullptr);
    panel.RefreshWindow();
    EXPECT_EQ(row("Finish"), asked) << "a row with nothing pending is kept";

    RewardVideoButtonSkipMission* skip = asked->skipMissionVideo.Get();
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->AwaitingResult());
    skip->BuyFromRV();
    EXPECT_TRUE(skip->AwaitingResult());
    Open();
    TimeOut();  // closed without its reward, which may still come
    EXPECT_TRUE(skip->AwaitingResult());
    panel.RefreshWindow();
    EXPECT_NE(row("Finish"), asked);
    ASSERT_NE(row("Finish"), nullptr);
    EXPECT_FALSE(row("Finish")->skipMissionVideo->AwaitingResult());
}

}  // namespace
}  // namespace game
