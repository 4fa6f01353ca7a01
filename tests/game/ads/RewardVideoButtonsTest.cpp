/*
 * Holds the base reward button to one result per press, then checks how the daily square builds
 * its placement name. Presses go to a fake bridge that records them, and the outcome is delivered
 * by hand through QuorlBridge to whoever listens on AdManager. Several presses run on one button,
 * so each video is closed before the next round starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButton.h"
#include "game/ads/RewardVideoButtonDailyRotation.h"
#include "game/economy/DailyRotationsManager.h"
#include "game/economy/ItemShop.h"
#include "game/screens/UIManager.h"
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

// A button whose grant is counted, to hold the base to its one grant per press.
class CountingButton : public RewardVideoButton {
public:
    // Grows only on success, while results counts each outcome. Together they tell a failed video
    // (a result, no grant) from one that was never answered.
    int grants = 0;
    int results = 0;

protected:
    void OnRVCompleted(bool success) override {
        ++results;
        grants += success;
    }
};

void Reward() { sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("p", "x", 1), kRewardedAd); }
void Close() { sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd); }

struct RewardVideoButtons : support::GameSceneTest {
    void SetUp() override {
        Start();
        ads = AdManager::Instance();
        bridge = support::FakeAds(*ads);
    }
    template <class T>
    T* Make(const char* name) {
        eng::GameObject* object = world.CreateObject(name);
        object->AddComponent<eng::ui::Button>();
        T* button = object->AddComponent<T>();
        // The frame runs inside Make, so fields set by the caller come after binding. That works
        // for the placement because it is read at the press.
        world.StepFrame(support::kFrame);  // created: bound to its button
        return button;
    }
    eng::ui::Button* Press(eng::Component* c) {
        eng::ui::Button* b = c->gameObject()->GetComponent<eng::ui::Button>();
        b->Click();
        return b;
    }

    AdManager* ads = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
};

TEST_F(RewardVideoButtons, APressGrantsOnceForItsOwnVideoOnly) {
    auto* button = Make<CountingButton>("RVButton");
    button->rvPlacementName = "GetCurrency";
    // Taken after binding and compared after each round: a button that kept listening would show
    // up as one more.
    const size_t listeners = ads->RewardedVideoCompleted.Count();

    Press(button);  // no video ready: nothing asked, nobody listening
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners);

    struct Case {
        const char* what;
        bool rewarded;
        int grants;
    };
    bridge->rewarded = true;
    // A running total, because the button's own grants are not reset between rounds: 1 after the
    // rewarded round, and still 1 after the lone close.
    int grants = 0;
    for (const Case c : {Case{"reward then close", true, 1}, Case{"close alone", false, 0}}) {
        SCOPED_TRACE(c.what);
        // Reset for each round, so that one result from two taps is checked afresh.
        button->results = 0;
        Press(button);
        Press(button);  // a second tap before the result adds no second listener
        if (c.rewarded) Reward();
        Close();
        grants += c.grants;
        EXPECT_EQ(button->grants, grants);
        EXPECT_EQ(button->results, 1);
        EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners);
    }
    EXPECT_EQ(bridge->calls.back(), "ShowRewardedVideoAd:GetCurrency");
    // Another screen's video is not this button's.
    Reward();
    // No press came before this reward, so the button has no listener left to hear it.
    EXPECT_EQ(button->grants, grants);
}

TEST_F(RewardVideoButtons, TheGemSquareNamesItsVideoByTheSquaresTakenToday) {
    auto* rotations =
        UIManager::Instance()->CurrentItemShop()->gameObject()->GetComponentInChildren<DailyRotationsManager>(true);
    ASSERT_NE(rotations, nullptr);
    auto* square = Make<RewardVideoButtonGemsDailyRotation>("RVSquareButton");
    square->rvPlacementName = "RVSquare";
    square->dailyRotationManager = rotations;
    bridge->rewarded = true;
    // The number of squares taken comes after the underscore and a 1 follows it: 0 gives _01, 1
    // gives _11, 2 gives _21.
    const std::pair<int, const char*> cases[] = {{0, "RVSquare_01"}, {1, "RVSquare_11"}, {2, "RVSquare_21"}};
    for (const auto& [taken, placement] : cases) {
        // The suffix is worked out at each press from the count of that moment. The name set above
        // has to stay a bare prefix, or the second press would ask for something like
        // RVSquare_01_11.
        rotations->SetCurrentSquareTaken(taken);
        Press(square);
        EXPECT_EQ(bridge->calls.back(), std::string("ShowRewardedVideoAd:") + placement);
        EXPECT_EQ(AdRequests().back(), placement);
        // Ends this request, so the next press starts from an idle button.
        Close();
    }
}

}  // namespace
}  // namespace game
