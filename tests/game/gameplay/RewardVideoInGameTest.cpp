#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/FullBodyCollectable.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/RewardVideoInGameFullBody.h"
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

void Reward() { sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("p", "x", 1), kRewardedAd); }
void Close() { sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd); }

// A full-hero pickup's video: the runner stops at the contact and gets its input back at the first result,
// whatever ends the wait.
struct RewardedPickup : support::GameSceneTest {
    void SetUp() override {
        Start();
        bridge = support::FakeAds(*AdManager::Instance());
        // The pickup hides itself outside a level, so its video sits on an object of its own here.
        pickup = world.CreateObject("FullBodyPickup")->AddComponent<FullBodyCollectable>();
        video = world.CreateObject("FullBodyRV")->AddComponent<RewardVideoInGameFullBody>();
        video->rvPlacementName = "FullBodyRV";
        video->fullBody = pickup;
        world.StepFrame(support::kFrame);
        input = Player::Instance()->refs.playerInput.Get();
        input->IsEnabled = true;
        bridge->rewarded = true;
    }
    FullBodyCollectable* pickup = nullptr;
    RewardVideoInGameFullBody* video = nullptr;
    PlayerInput* input = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
};

TEST_F(RewardedPickup, TheRunnerIsNeverLeftFrozen) {
    // With no video ready a contact changes nothing.
    bridge->rewarded = false;
    video->TriggerReward();
    EXPECT_TRUE(input->IsEnabled);
    EXPECT_FALSE(video->WaitingForVideo());
    bridge->rewarded = true;

    struct Case {
        const char* what;
        void (*end)(RewardedPickup&);
        bool tornDown;
    };
    const Case cases[] = {
        // The mediation provider's close time-out reports the show hidden without a reward.
        {"closed without a reward", [](RewardedPickup&) { Close(); }, false},
        {"failed to show", [](RewardedPickup&) { sdk::QuorlBridge::DeliverRewardedVideoAdShowFailed(kRewardedAd); },
         false},
        {"pickup torn down while waiting", [](RewardedPickup& t) { t.world.Destroy(t.video->gameObject()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pickup->gameObject()->SetActive(true);
        const bool pickupShown = pickup->gameObject()->activeSelf();
        video->TriggerReward();
        EXPECT_FALSE(input->IsEnabled);
        EXPECT_TRUE(video->WaitingForVideo());
        EXPECT_EQ(bridge->calls.back(), "ShowRewardedVideoAd:FullBodyRV");
        c.end(*this);
        world.StepFrame(support::kFrame);
        EXPECT_TRUE(input->IsEnabled);
        if (c.tornDown) break;
        if (pickupShown) {
            EXPECT_FALSE(pickup->gameObject()->activeSelf()) << "the run goes on without the pickup";
        }
        EXPECT_FALSE(video->WaitingForVideo());
    }
    // A later video's reward reaches no pickup.
    Reward();
    EXPECT_TRUE(input->IsEnabled);
}

}  // namespace
}  // namespace game
