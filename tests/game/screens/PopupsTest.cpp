#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Player.h"
#include "game/kit/Tweener.h"
#include "game/screens/NoConnectionPopup.h"
#include "game/screens/OfflinePopUp.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "kit/TimeScale.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

// ---------------------------------------------------------------- the offline-gems popup

struct OfflineGemsPopup : support::GameSceneTest {
    void SetUp() override {
        Start();
        popup = UIManager::Instance()->refs.offlinePopUp.Get();
        wallet = PlayerCurrency::Instance();
        ads = AdManager::Instance();
        ASSERT_FALSE(popup->gameObject()->activeSelf());  // nothing earned on a first start
        start = wallet->gemsAmount;
    }
    eng::ui::Button& ClaimButton() { return *Named("ClaimButton"); }
    eng::ui::Button& ClaimX3Button() { return *Named("ClaimX3Button"); }
    eng::ui::Button* Named(const char* name) {
        return popup->transform()->Find(name)->gameObject()->GetComponent<eng::ui::Button>();
    }
    bool Shown() const { return popup->gameObject()->activeSelf(); }
    // Until every flying gem has landed.
    void Land() { world.Run(3); }

    OfflinePopUp* popup = nullptr;
    PlayerCurrency* wallet = nullptr;
    AdManager* ads = nullptr;
    int start = 0;
};

TEST_F(OfflineGemsPopup, ShowsTheAmountAndThreeTimesItAndADoubleTapPaysOnce) {
    popup->Display(0);
    EXPECT_FALSE(Shown());

    popup->Display(100);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(popup->amountText->text(), "100");
    EXPECT_EQ(popup->amountx3Text->text(), "300");

    EXPECT_TRUE(ClaimButton().Click());
    EXPECT_TRUE(ClaimButton().Click());
    ClaimX3Button().Click();
    world.Run(0.9f);
    EXPECT_TRUE(Shown());
    world.Run(0.2f);
    EXPECT_FALSE(Shown());  // 1 s after the claim
    Land();
    EXPECT_EQ(wallet->gemsAmount, start + 100);
}

TEST_F(OfflineGemsPopup, AFailedVideoLeavesBothClaimsOpenAndAWatchedOnePaysThreeTimes) {
    popup->Display(100);
    // No ad layer yet: without a ready video the x3 tap does nothing and the plain claim stays open.
    ASSERT_FALSE(ads->IsRVReady());
    ClaimX3Button().Click();
    EXPECT_FALSE(popup->isProcessingReward);
    EXPECT_TRUE(ads->RewardedVideoCompleted.Empty() ||
                !ads->RewardedVideoCompleted.Contains<&OfflinePopUp::OnRVCompleted>(popup));

    // A video under way, as the x3 tap leaves it once one is ready, that fails.
    popup->isProcessingReward = true;
    ads->RewardedVideoCompleted.Add<&OfflinePopUp::OnRVCompleted>(popup);
    ads->ReportRewardedVideoResult(false);
    EXPECT_FALSE(popup->isProcessingReward);
    EXPECT_FALSE(ads->RewardedVideoCompleted.Contains<&OfflinePopUp::OnRVCompleted>(popup));
    Land();
    EXPECT_EQ(wallet->gemsAmount, start);
    EXPECT_TRUE(Shown());

    // Watched: three times the amount, and the popup closes 1 s later; a claim tap meanwhile pays nothing more.
    popup->isProcessingReward = true;
    ads->RewardedVideoCompleted.Add<&OfflinePopUp::OnRVCompleted>(popup);
    ads->ReportRewardedVideoResult(true);
    ClaimButton().Click();
    EXPECT_FALSE(ads->RewardedVideoCompleted.Contains<&OfflinePopUp::OnRVCompleted>(popup));
    world.Run(1.1f);
    EXPECT_FALSE(Shown());
    Land();
    EXPECT_EQ(wallet->gemsAmount, start + 300);

    // A failed video, then the plain claim still pays.
    popup->Display(40);
    popup->isProcessingReward = true;
    ads->RewardedVideoCompleted.Add<&OfflinePopUp::OnRVCompleted>(popup);
    ads->ReportRewardedVideoResult(false);
    ClaimButton().Click();
    Land();
    EXPECT_EQ(wallet->gemsAmount, start + 340);
}

// ---------------------------------------------------------------- the no-connection popup

// A designer-placed animation that records how it was played.
class RecordingTweener : public TweenerBase {
public:
    void Play() override { calls.push_back("forward"); }
    void PlayReversed() override { calls.push_back("backward"); }
    void Stop() override { calls.push_back("stop"); }
    void Pause() override {}
    bool IsPlaying() const override { return false; }
    std::vector<std::string> calls;
};

// A level under way, the runner running, and the no-connection popup with one animation.
struct NoConnection : support::GameSceneTest {
    void SetUp() override {
        Start();
        world.Find("PlayButton")->GetComponent<eng::ui::Button>()->Click();
        world.Run(0.5f);
        world.Input().Tap({540, 700});
        world.Run(1);
        runner = Player::Instance();
        popup = world.Get<NoConnectionPopup>();
        animation = popup->gameObject()->AddComponent<RecordingTweener>();
        popup->animations.push_back(animation);
    }
    float RunnerZ() const { return runner->transform()->position().z; }
    bool Shown() const { return popup->gameObject()->activeSelf(); }

    Player* runner = nullptr;
    NoConnectionPopup* popup = nullptr;
    RecordingTweener* animation = nullptr;
};

TEST_F(NoConnection, ShownDuringALevelTheGameStaysFrozenUntilHide) {
    const float z = RunnerZ();
    world.Run(0.2f);
    ASSERT_NE(RunnerZ(), z);  // running

    popup->Show();
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    const float frozenAt = RunnerZ();
    const double gameTime = eng::Time::TimeSinceStart();
    world.Run(2);
    // The game's own write (slow motion ending) waits for the popup.
    kit::TimeScale::Set(1);
    world.StepFrame(support::kFrame);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    world.Run(1);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_NEAR(RunnerZ(), frozenAt, 0.5f);
    EXPECT_NEAR(eng::Time::TimeSinceStart(), gameTime, 0.05);

    popup->Hide();
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(popup->isHiding);
    world.Run(0.4f);
    EXPECT_TRUE(Shown());  // its animations play backward
    world.Run(0.2f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->isHiding);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_GT(RunnerZ() - frozenAt, 1.0f);  // running again
    EXPECT_EQ(animation->calls, (std::vector<std::string>{"forward", "backward"}));
}

TEST_F(NoConnection, AShowDuringAHideTakesThePopupBackAndNeverLeavesTheGameFrozenWithoutIt) {
    popup->Show();
    world.Run(0.5f);
    popup->Hide();
    world.Run(0.2f);  // within the hide's 0.5 s
    popup->Show();
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(popup->isHiding);
    // Frozen for as long as the popup asks, and only while it shows.
    for (int frame = 0; frame < 300; ++frame) {
        world.StepFrame(support::kFrame);
        ASSERT_TRUE(Shown());
        ASSERT_EQ(eng::Time::TimeScale(), 0.0f);
    }
    EXPECT_EQ(animation->calls, (std::vector<std::string>{"forward", "backward", "forward"}));

    popup->Hide();
    world.Run(0.6f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);

    // Closed from outside during a hide, a later show opens it afresh.
    popup->Show();
    popup->Hide();
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    popup->Show();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(popup->isHiding);
    world.Run(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_EQ(animation->calls.back(), "forward");
    EXPECT_EQ(animation->calls.end()[-2], "stop");
}

TEST_F(NoConnection, HidingAHiddenPopupLeavesTheTimeScaleAlone) {
    kit::TimeScale::Set(0.25f);
    popup->Hide();
    EXPECT_EQ(eng::Time::TimeScale(), 0.25f);
    EXPECT_FALSE(popup->isHiding);
    EXPECT_TRUE(animation->calls.empty());
}

// The popup and another freezer overlap: hiding the popup does not undo the other's freeze, and the game gets
// back the scale it had before either.
TEST_F(NoConnection, HidingDuringAnotherHoldKeepsTheGameFrozenUntilThatEnds) {
    kit::TimeScale::Set(0.5f);
    kit::TimeScale::Hold("RewardedVideo");
    popup->Show();
    popup->Hide();
    world.Run(1);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown());  // its hide counts game time, held still by the video
    kit::TimeScale::Release("RewardedVideo");
    EXPECT_EQ(eng::Time::TimeScale(), 0.5f);
    world.Run(1.5f);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace game
