/*
 * Drives the reward-video buttons through a fake ad bridge that records what the game asks for. A
 * press goes through the button to the bridge, and the tests then hand back the video's outcome
 * through QuorlBridge, where a reward and a close are separate events. What is checked is the call
 * list, the number of listeners on AdManager's RewardedVideoCompleted, and the game state a grant
 * changes. The bridge's rewarded flag says whether a video is ready, so it has to be set before
 * the press. A new button also needs one frame before its first press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonsLevelEnd.h"
#include "game/ads/RewardVideoButtonsRewards.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/UIAchievement.h"
#include "game/screens/UIManager.h"
#include "game/screens/WheelOfFortune.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

// One ad info serves all the buttons although their placements differ, so a grant here cannot hang
// on this info naming the button's placement.
const sdk::AdInfo kRewardedAd("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);

// Reward followed by Close plays a video watched to the end; Close alone plays one given up early.
void Reward() { sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("p", "x", 1), kRewardedAd); }
void Close() { sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd); }

struct RewardVideoButtonSubclasses : support::GameSceneTest {
    void SetUp() override {
        Start();
        ads = AdManager::Instance();
        bridge = support::FakeAds(*ads);
    }
    // The Button goes on first because the reward button binds to the one on its own object. No
    // frame runs here, so the caller can still fill in fields before Settle lets the component
    // start.
    template <class T>
    T* Make(const char* name) {
        eng::GameObject* object = world.CreateObject(name);
        object->AddComponent<eng::ui::Button>();
        T* button = object->AddComponent<T>();
        return button;
    }
    void Settle() { world.StepFrame(support::kFrame); }
    // The click's effects are read straight after this call with no frame between, so the checks
    // count on the handler running inside Click. The object must carry a Button, which Make sees
    // to.
    static void Press(eng::Component* c) { c->gameObject()->GetComponent<eng::ui::Button>()->Click(); }

    AdManager* ads = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
};

// Every button asks for its video once and only when one is ready, and pays for its own video's reward alone.
TEST_F(RewardVideoButtonSubclasses, EachAsksOnceAndGrantsOnlyForAWatchedVideo) {
    struct Case {
        const char* what;
        // The whole text expected after "ShowRewardedVideoAd:" in the recorded call.
        const char* placement;
        // Makes the button; its grant probe, when the grant can be seen here, counts the grants since it was
        // last asked.
        std::function<eng::Component*(RewardVideoButtonSubclasses&, std::function<int()>&)> make;
    };
    const Case cases[] = {
        {"revive", "Revive",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             auto* b = t.Make<RewardVideoButtonRevive>("Revive");
             b->rvPlacementName = "Revive";
             b->levelFailedUI = UIManager::Instance()->refs.levelFailedUI;
             return b;
         }},
        {"skip level", "LevelSkip:3",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             auto* b = t.Make<RewardVideoButtonSkipLevel>("Skip");
             // The colon is part of the placement, so the recorded call reads
             // "ShowRewardedVideoAd:LevelSkip:3".
             b->rvPlacementName = "LevelSkip:3";
             b->levelFailedUI = UIManager::Instance()->refs.levelFailedUI;
             return b;
         }},
        {"reward wheel", "MultiplyDynamic",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             // No placement is set here or in the next three cases: the name expected has to come
             // from the button itself.
             return t.Make<RewardVideoButtonMultiply>("Multiply");
         }},
        {"x3", "MultiplyX3",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             return t.Make<RewardVideoButtonMultiplyReward>("MultiplyReward");
         }},
        {"random item", "RandomItem",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             return t.Make<RewardVideoButtonClaimWeapon>("ClaimWeapon");
         }},
        {"new hero", "ClaimNewHero",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             return t.Make<RewardVideoButtonUnlockHero>("UnlockHero");
         }},
        {"gems", "GetCurrency",
         [](RewardVideoButtonSubclasses& t, std::function<int()>& grants) {
             auto* b = t.Make<RewardVideoButtonGems>("Gems");
             b->rvPlacementName = "GetCurrency";
             PlayerCurrency* wallet = PlayerCurrency::Instance();
             // The lambda is mutable because it keeps the last balance seen and moves it at each
             // ask. With an amount of 300, a balance going from 100 to 400 counts as 1 and the
             // next ask gives 0; two grants would give 2. The amount is read at the call and not
             // at capture, because the button may change it during its first frame.
             grants = [&t, b, wallet, paid = wallet->ModifyGems()]() mutable {
                 for (int i = 0; i < 300; ++i) t.Settle();  // the icons land
                 const int now = wallet->ModifyGems();
                 const int count = (now - paid) / b->rvRewardGemsAmount;
                 paid = now;
                 return count;
             };
             return b;
         }},
        {"boosted start", "BoostedStart",
         [](RewardVideoButtonSubclasses& t, std::function<int()>& grants) {
             auto* b = t.Make<RewardVideoButtonBoostedStart>("BoostedStart");
             b->rvPlacementName = "BoostedStart";
             BoostedStartManager* boost = BoostedStartManager::Instance();
             // Cleared first, so that finding kDrones later can only come from a grant.
             boost->SetCurrentDronesNumber(0);
             grants = [boost] {
                 // The test for equality gives 1 for exactly kDrones and 0 for any other number,
                 // so a total past kDrones would fail the check as well.
                 const int count = boost->CurrentDronesNumber() == RewardVideoButtonBoostedStart::kDrones;
                 boost->SetCurrentDronesNumber(0);
                 return count;
             };
             return b;
         }},
        {"skip mission", "SkipMission",
         [](RewardVideoButtonSubclasses& t, std::function<int()>&) {
             auto* b = t.Make<RewardVideoButtonSkipMission>("SkipMission");
             b->rvPlacementName = "SkipMission";
             b->missionKey = "NoSuchMission";
             return b;
         }},
        {"skip timer", "SkipTimerMission",
         [](RewardVideoButtonSubclasses& t, std::function<int()>& grants) {
             auto* b = t.Make<RewardVideoButtonSkipTimer>("SkipTimer");
             b->rvPlacementName = "SkipTimerMission";
             UIAchievement* row = t.world.CreateObject("Row")->AddComponent<UIAchievement>();
             row->timerIsOn = true;
             b->uiAchievement = row;
             // The grant shows as the timer going off. The probe switches it on again after
             // reading, or the next ask would count the same grant a second time.
             grants = [row] {
                 const int count = !row->timerIsOn;
                 row->timerIsOn = true;
                 return count;
             };
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::function<int()> grants;
        eng::Component* button = c.make(*this, grants);
        // Noted before the fallback goes in, since from then on the function is set in both cases.
        const bool probed = static_cast<bool>(grants);
        if (!probed) grants = [] { return 0; };
        Settle();  // created: bound to its button
        EXPECT_EQ(grants(), 0);
        // The cases share one world, one AdManager and one bridge, so both counts are compared
        // with a baseline. It is read after the button's first frame, so whatever binding the
        // button adds is already in it.
        const size_t listeners = ads->RewardedVideoCompleted.Count();
        const size_t calls = bridge->calls.size();

        bridge->rewarded = false;
        Press(button);
        EXPECT_EQ(bridge->calls.size(), calls) << "no video ready: nothing asked";
        EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners);

        bridge->rewarded = true;
        Press(button);
        // An assertion that ends the test, because back() on an empty list would be undefined.
        // Exactly one more call also rules out a double request.
        ASSERT_EQ(bridge->calls.size(), calls + 1);
        EXPECT_EQ(bridge->calls.back(), std::string("ShowRewardedVideoAd:") + c.placement);
        // The listeners are counted between the reward and the close, which shows that the reward
        // alone ends the listening. The close that follows must then find nobody to pay.
        Reward();
        EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners) << "stops listening at the first result";
        EXPECT_EQ(grants(), probed ? 1 : 0);
        Close();
        EXPECT_EQ(grants(), 0) << "the close after the reward pays nothing more";

        // A second round on the same button, with a video still ready: it can be used again after
        // a grant, and a lone close also takes its listener away.
        Press(button);
        Close();
        EXPECT_EQ(grants(), 0) << "a video closed early pays nothing";
        EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners);
        // Takes the button out, with a frame for the destruction, before the next case reads its
        // baselines.
        world.Destroy(button->gameObject());
        Settle();
    }
}

TEST_F(RewardVideoButtonSubclasses, TheWheelStopsOnlyWhenAVideoIsReady) {
    LevelSuccessUI* screen = UIManager::Instance()->refs.levelSuccessUI.Get();
    ASSERT_NE(screen, nullptr);
    WheelOfFortune* wheel = screen->wheel.Get();
    ASSERT_NE(wheel, nullptr);
    wheel->SetVariables();
    // A stopped arrow writes the payout it stands on.
    eng::ui::Label* payout = wheel->finalRewardAmount.Get();
    ASSERT_NE(payout, nullptr);
    // Made with the wheel's screen wired in before the first frame. The other test leaves
    // levelSuccessUI unset, as it looks only at the request.
    auto* button = Make<RewardVideoButtonMultiply>("Multiply");
    button->levelSuccessUI = screen;
    Settle();
    const size_t calls = bridge->calls.size();
    // Not ready goes first, so the second round still has a wheel that no press has stopped.
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        // A marker no payout would match: if the text is still there after the press, nothing
        // wrote a payout.
        payout->SetText("turning");
        bridge->rewarded = ready;
        Press(button);
        EXPECT_EQ(payout->text() != "turning", ready);
        // The baseline is read once before the loop and the bool adds 0 or 1, so the first press
        // must leave the count alone and the second raise it by one.
        EXPECT_EQ(bridge->calls.size(), calls + ready);
    }
    Close();
}

TEST_F(RewardVideoButtonSubclasses, TheGemsButtonTakesTheRemoteAmountAndShowsItOnlyWhenItDiffers) {
    struct Case {
        int remote;
        int paid;
        const char* label;
    };
    // At 300 the label is rewritten to "+300". At 250 it keeps the scene's text while the amount
    // is 250, so that is the value at which the remote amount and the button's own agree.
    for (const Case c : {Case{300, 300, "+300"}, Case{250, 250, "scene text"}}) {
        SCOPED_TRACE(c.remote);
        // Set before the button exists, since the button has taken its amount by the end of its
        // first frame.
        ABManager::Instance()->rvGemsRewardValue = c.remote;
        eng::GameObject* object = world.CreateObject("Gems");
        object->AddComponent<eng::ui::Button>();
        eng::GameObject* child = world.CreateObject("Label");
        // No field of the button is given this label; it is found through the hierarchy, so it has
        // to be a child before the button starts.
        child->transform()->SetParent(object->transform());
        eng::ui::Label* label = child->AddComponent<eng::ui::Label>();
        label->SetText("scene text");
        auto* button = object->AddComponent<RewardVideoButtonGems>();
        eng::GameObject* panel = world.CreateObject("Panel");
        button->objectToCloseAfterReward = panel;
        Settle();
        EXPECT_EQ(button->rvRewardGemsAmount, c.paid);
        EXPECT_EQ(label->text(), c.label);

        // The panel closes also when the video fails.
        bridge->rewarded = true;
        Press(button);
        Close();
        EXPECT_FALSE(panel->activeSelf());
        world.Destroy(object);
        Settle();
    }
}

}  // namespace
}  // namespace game
