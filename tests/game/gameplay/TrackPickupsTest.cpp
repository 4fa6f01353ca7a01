#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/core/Random.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/PlayerKeys.h"
#include "game/gameplay/CollectableSpawner.h"
#include "game/gameplay/EjectAwayOnImpactWithPlayer.h"
#include "game/gameplay/ItemCollectable.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchAndPushEvent.h"
#include "game/gameplay/RewardVideoInGameItemCollectable.h"
#include "game/gameplay/RocketLauncer.h"
#include "game/gameplay/TrackHousekeeping.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/RandomItemReward.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "kit/TemplateRegistry.h"
#include "support/FakeAdBridge.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;

// The runner standing on the start platform with the pools, wallets and missions that track objects reach.
struct TrackObjects {
    support::GameWorld w;
    support::RunnerScene scene{w};
    AchievementManager* missions = scene.missions;

    TrackObjects() { Frames(3); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) w.StepFrame(kStep);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kStep))); }
    eng::Vector3 Runner() const { return scene.player->transform()->position(); }
    // The runner put at `z` on the road, standing still.
    void PutRunnerAt(float z) {
        const eng::Vector3 at{0, Runner().y, z};
        scene.rb->SetPosition(at);
        scene.player->transform()->SetPosition(at);
    }
    eng::GameObject* FromTemplate(const char* name, eng::Vector3 at) {
        eng::GameObject* made = w.Instantiate([name] { return kit::TemplateRegistry::Find(name)(); });
        made->transform()->SetPosition(at);
        return made;
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> types;
        for (const auto& r : w.Trace().OfKind("sound")) types.push_back(r.value("type", std::string()));
        return types;
    }
};

// ---- Gems and keys ----

// The grid's table: columns 0.4 apart from 0.2 left of the spawner when there are several, rows 1 apart, all 0.5
// up, taken from the pool only half a second after the grid starts.
TEST(GemGrid, LaysItsTableFromThePoolHalfASecondAfterItStarts) {
    struct Case {
        float columns, rows;
        std::vector<eng::Vector3> places;
    };
    const Case cases[] = {
        {3,
         2,
         {{-0.2f, 0.5f, 0}, {-0.2f, 0.5f, 1}, {0.2f, 0.5f, 0}, {0.2f, 0.5f, 1}, {0.6f, 0.5f, 0}, {0.6f, 0.5f, 1}}},
        {1, 4, {{0, 0.5f, 0}, {0, 0.5f, 1}, {0, 0.5f, 2}, {0, 0.5f, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        TrackObjects t;
        const eng::Vector3 origin{10, 0, 40};
        eng::GameObject* grid = t.FromTemplate("CollectableSpawner", origin);
        auto* spawner = grid->GetComponent<CollectableSpawner>();
        spawner->amountOfCollectablesToSpawn = {c.columns, c.rows};
        t.Seconds(0.4f);
        EXPECT_TRUE(spawner->spawnedCollectables.empty());
        t.Seconds(0.2f);
        std::vector<eng::Vector3> places;
        for (const auto& gem : spawner->spawnedCollectables) {
            ASSERT_TRUE(gem && gem->activeSelf());
            // The gems live under the pool, not the grid.
            EXPECT_EQ(gem->transform()->parent(), t.scene.pooler->transform());
            places.push_back(gem->transform()->position() - origin);
        }
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) EXPECT_LT((places[i] - c.places[i]).Magnitude(), 1e-4f) << i;
    }
}

// A torn-down grid hands all its gems back, the untaken ones too: none is left standing on the next level's road.
TEST(GemGrid, GivesEveryGemBackWhenItsPlatformGoes) {
    TrackObjects t;
    eng::GameObject* grid = t.FromTemplate("CollectableSpawner", {0, 0, 40});
    t.Seconds(0.6f);
    const std::vector<eng::Handle<eng::GameObject>> gems =
        grid->GetComponent<CollectableSpawner>()->spawnedCollectables;
    ASSERT_EQ(gems.size(), 6u);
    gems[0]->SetActive(false);  // taken
    t.w.Destroy(grid);
    t.Frames(1);
    for (const auto& gem : gems) EXPECT_FALSE(gem->activeSelf());
    const auto& queue = t.scene.pooler->poolDictionary[PooledObjectTag::Collectable];
    for (const auto& gem : gems)
        EXPECT_TRUE(std::any_of(queue.begin(), queue.end(), [&](const auto& q) { return q.Get() == gem.Get(); }));
}

// Running through a gem or a key: it hides, its icon flies to the HUD and is counted as the level's on arrival, and
// the mission advances; the key also sounds its pickup and flight.
TEST(TrackPickups, GemsAndKeysPayTheirWalletAndMissionOnContact) {
    TrackObjects t;
    eng::GameObject* gem = t.scene.pooler->SpawnFromPool(PooledObjectTag::Collectable);
    gem->transform()->SetPosition(t.Runner() + eng::Vector3{0, 0.5f, 0});
    t.Frames(2);
    EXPECT_FALSE(gem->activeSelf());
    EXPECT_EQ(t.missions->Progress("GemCol"), 1);
    const int balance = t.scene.wallet->gemsAmount;
    EXPECT_EQ(t.scene.wallet->FlyingCount(), 1);
    t.Seconds(t.scene.config->timeToReach + 0.1f);
    EXPECT_EQ(t.scene.wallet->gemsAmount, balance + 1);

    eng::GameObject* key = t.FromTemplate("Key", t.Runner());
    t.Frames(2);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_EQ(t.missions->Progress("Key"), 1);
    t.Seconds(t.scene.config->timeToReach + 0.1f);
    EXPECT_EQ(t.scene.keys->CollectedCurrentLevel(), 1);
    const auto sounds = t.Sounds();
    for (const char* type : {"Game_CollectKey", "Game_FlyKey"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), type), sounds.end()) << type;
}

// ---- The item pickup ----

struct ItemTrack : TrackObjects {
    PlayerItems* items = w.CreateObject("PlayerItems")->AddComponent<PlayerItems>();
    RandomItemReward* reward = w.CreateObject("RandomItemReward")->AddComponent<RandomItemReward>();
    // The ad layer, with no video ready until a test says so.
    AdManager* ads = w.CreateObject("AdManager")->AddComponent<AdManager>();
    std::shared_ptr<support::FakeAdBridge> bridge = std::make_shared<support::FakeAdBridge>();
    eng::GameObject* worn = w.CreateObject("WornAxe");
    ItemCollectable* item = nullptr;
    RewardVideoInGameItemCollectable* video = nullptr;

    ItemTrack() {
        ads->SetBridge(bridge);
        worn->SetActive(false);
        items->allItems.push_back({ItemID::Hand_Axe, worn});
        reward->randomItem = ItemID::Hand_Axe;
        w.Instantiate([this] {
            eng::GameObject* object = w.CreateObject("ItemCollectable");
            object->transform()->SetPosition({0, 0, 30});
            auto* box = object->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            box->size = {1.6f, 2, 1};
            box->center = {0, 1, 0};
            item = object->AddComponent<ItemCollectable>();
            item->col = box;
            for (ItemID id : {ItemID::Hand_Sword, ItemID::Hand_Axe})
                item->itemsModel.push_back({id, w.CreateObject("Model", object->transform())});
            video = w.CreateObject("RVModel", object->transform())->AddComponent<RewardVideoInGameItemCollectable>();
            video->item = item;
            item->RVModel = video;
            return object;
        });
    }
    void RunThrough() {
        scene.input->IsEnabled = false;  // stands where it is put
        PutRunnerAt(30);
        Frames(2);
    }
};

// With the switch off the item is worn on contact, after its lift over the runner's head; with it on and no video
// ready, running through does nothing; a watched video gives it and the runner its input back.
TEST(ItemPickup, IsWornFreeWithTheSwitchOffAndOnlyAfterAWatchedVideoWithItOn) {
    {
        ItemTrack t;
        t.item->Init();
        EXPECT_FALSE(t.video->gameObject()->activeSelf());
        EXPECT_TRUE(t.item->itemsModel[1].itemReference->activeSelf());
        EXPECT_FALSE(t.item->itemsModel[0].itemReference->activeSelf());
        eng::Handle<eng::GameObject> pickup(t.item->gameObject());
        t.RunThrough();
        EXPECT_EQ(pickup->transform()->parent(), t.scene.player->transform());
        t.Seconds(0.35f);
        EXPECT_TRUE(t.worn->activeSelf());
        EXPECT_FALSE(pickup);
    }
    {
        ItemTrack t;
        t.scene.ab->itemCollectableForRVDuringLevel = true;
        t.item->Init();
        EXPECT_TRUE(t.video->gameObject()->activeSelf());
        t.RunThrough();
        t.Seconds(0.5f);
        EXPECT_FALSE(t.worn->activeSelf());
        EXPECT_TRUE(t.item->col->enabled());
        EXPECT_NE(t.item->transform()->parent(), t.scene.player->transform());
        // The video's outcome as the ad layer reports it once one was shown.
        t.video->OnRVCompleted(true);
        t.Seconds(0.35f);
        EXPECT_TRUE(t.worn->activeSelf());
        EXPECT_TRUE(t.scene.input->IsEnabled);
    }
}

// Without an item offered for the level the pickup is not there.
TEST(ItemPickup, IsHiddenWithoutAnOfferedItem) {
    ItemTrack t;
    t.reward->randomItem = ItemID::None;
    t.item->Init();
    EXPECT_FALSE(t.item->gameObject()->activeSelf());
}

// ---- Obstacles ----

// A barrier follows its strategy; a value no case knows is said and changes nothing.
TEST(Barrier, FollowsItsStrategyAndSaysSoForAnUnknownOne) {
    using S = BarrierActivator::Strategies;
    struct Case {
        S strategy;
        bool remoteSwitch;
        bool shown;
    };
    const Case cases[] = {{S::AlwaysInactive, true, false},
                          {S::AlwaysActive, false, true},
                          {S::AccordingToPEXO, false, false},
                          {S::AccordingToPEXO, true, true},
                          {static_cast<S>(7), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.strategy));
        TrackObjects t;
        t.scene.ab->levelsWithBarriers = c.remoteSwitch;
        eng::GameObject* object = t.w.CreateObject("BarrierActivator");
        object->SetActive(false);
        eng::GameObject* barrier = t.w.CreateObject("Barrier", object->transform());
        barrier->transform()->SetLocalPosition({3, 0, 0});
        auto* activator = object->AddComponent<BarrierActivator>();
        activator->barrier = barrier;
        activator->cachedDefaultBarrierPosition = {1, 0, 2};
        activator->strategy = c.strategy;
        object->SetActive(true);
        EXPECT_EQ(barrier->activeSelf(), c.shown);
        const bool known = static_cast<int>(c.strategy) <= 2;
        EXPECT_EQ(t.w.LoggedErrorContaining({"Case \"7\" is not implemented."}), !known);
        EXPECT_LT((barrier->transform()->localPosition() - eng::Vector3{1, 0, 2}).Magnitude(), 1e-5f);
    }
}

// The rocket exists while the runner is more than 1 and at most 50 metres before the launcher, and on until it is
// 10 past it; it mirrors the runner on the launcher's far side.
TEST(RocketLauncher, FliesItsRocketOnlyWithinItsWindow) {
    {
        TrackObjects t;
        t.scene.input->IsEnabled = false;
        eng::GameObject* object = t.w.CreateObject("RocketLauncer");
        object->transform()->SetPosition({0, 0, 100});
        auto* launcher = object->AddComponent<RocketLauncer>();
        launcher->rocket = [&t] { return t.w.CreateObject("Rocket"); };
        struct Step {
            float runnerZ;
            bool flying;
        };
        // In order: the window opens at d 50, and a rocket once made stays down to d -10.
        const Step steps[] = {{49, false}, {50, true}, {80, true}, {99, true}, {109.5f, true}, {110.5f, false}};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.runnerZ);
            t.PutRunnerAt(s.runnerZ);
            t.Frames(1);
            eng::GameObject* rocket = launcher->currentRocket.Get();
            EXPECT_EQ(rocket != nullptr, s.flying);
            if (rocket) {
                EXPECT_NEAR(rocket->transform()->position().z, 100 + (100 - t.Runner().z), 0.05f);
            }
        }
    }
    // Nearer than a metre, no rocket is sent.
    TrackObjects near;
    near.scene.input->IsEnabled = false;
    eng::GameObject* other = near.w.CreateObject("RocketLauncer");
    other->transform()->SetPosition({0, 0, 100});
    auto* close = other->AddComponent<RocketLauncer>();
    close->rocket = [&near] { return near.w.CreateObject("Rocket"); };
    near.PutRunnerAt(99.2f);
    near.Frames(1);
    EXPECT_FALSE(close->currentRocket);
}

// The mend: rocket explosions taken from their pool go back when they have played, so hit after hit the pool
// keeps its size instead of growing by five each time it runs dry.
TEST(RocketExplosion, GoesBackToItsPoolSoThePoolNeverGrows) {
    TrackObjects t;
    const auto& queue = t.scene.pooler->poolDictionary[PooledObjectTag::RocketExplosionVfx];
    const size_t size = queue.size();
    ASSERT_GT(size, 0u);
    for (int hit = 0; hit < 12; ++hit) {
        eng::GameObject* rocket = t.w.CreateObject("Rocket");
        rocket->SetTag("Rocket");
        rocket->transform()->SetPosition(t.Runner());
        auto* box = rocket->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        t.Seconds(2.0f);
        t.w.Destroy(rocket);
        t.Frames(1);
    }
    EXPECT_EQ(queue.size(), size);
    EXPECT_EQ(t.w.FindObjectsOfType<ReturnToPoolWhenDone>(true).size(), size);
}

// A grunt's blow throws the runner back against its own speed, scaled by the punch power, and takes its steering
// for a fifth of a second.
TEST(PushBack, ThrowsTheRunnerBackAndTakesItsInputForAFifthOfASecond) {
    TrackObjects t;
    t.scene.config->punchPower = 1.5f;
    auto* punch = t.w.CreateObject("Grunt")->AddComponent<PunchAndPushEvent>();
    punch->initialSpeed = {0, 0, 8};
    t.scene.rb->velocity = {};
    punch->OnPunch();
    EXPECT_FALSE(t.scene.input->IsEnabled);
    t.Frames(1);
    EXPECT_LT(t.scene.rb->velocity.z, -8 * 1.5f * 0.8f);
    t.Seconds(0.15f);
    EXPECT_FALSE(t.scene.input->IsEnabled);
    t.Seconds(0.1f);
    EXPECT_TRUE(t.scene.input->IsEnabled);
}

// A loose object hit off centre flies to the side away from the hit; one hit straight on goes either way.
TEST(EjectOnImpact, ThrowsToTheSideAwayFromTheHitAndEitherWayStraightOn) {
    TrackObjects t;
    auto* crate = t.w.CreateObject("Crate")->AddComponent<EjectAwayOnImpactWithPlayer>();
    const eng::Vector3 ahead{0, 0, 1};
    EXPECT_EQ(crate->SidewaysFor(ahead, {1, 0, 1}), crate->sidewaysForce);
    EXPECT_EQ(crate->SidewaysFor(ahead, {-1, 0, 1}), -crate->sidewaysForce);
    bool left = false, right = false;
    for (int i = 0; i < 40; ++i) {
        const float s = crate->SidewaysFor(ahead, {0, 0, 3});
        EXPECT_EQ(std::fabs(s), crate->sidewaysForce);
        (s < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace game
