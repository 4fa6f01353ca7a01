#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "eng/input/Input.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/MovingObstacles.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/kit/ObjectPooler.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The first level as the app plays it with the autopilot, from the menu into the run; the touches the game gets
// are written down frame by frame.
struct SteeringGame {
    struct Frame {
        double time;
        int touches;
        eng::Touch touch;
    };

    support::GameWorld world;
    Autopilot autopilot{3};
    game::Player* player = nullptr;
    std::vector<Frame> frames;

    SteeringGame() {
        world.Start();
        player = world.Get<game::Player>();
        for (int frame = 0; frame < 600 && player->refs.playerInput->waitForTap; ++frame) Play(1);
        EXPECT_FALSE(player->refs.playerInput->waitForTap);
    }
    void Play(int count) {
        for (int i = 0; i < count; ++i) {
            world.StepFrame(support::kFrame);
            const int touches = eng::Input::touchCount();
            frames.push_back({world.Time().unscaledTime, touches, touches ? eng::Input::GetTouch(0) : eng::Touch{}});
            autopilot.Step(world);
        }
    }
    void PlaySeconds(float seconds) { Play(static_cast<int>(seconds / support::kFrame + 0.5f)); }
    eng::Vector3 Runner() const { return player->refs.rb->position(); }
    int Hits() {
        int hits = 0;
        for (const auto& r : world.Trace().OfKind("sound"))
            hits += r.value("type", std::string()).rfind("Obstacle_", 0) == 0;
        return hits;
    }
    // A laser gate across the runner's way, `ahead` metres in front of it, appearing now.
    void LaserAhead(float ahead) {
        const eng::Vector3 at = Runner() + eng::Vector3{0, 0, ahead};
        eng::GameObject* laser = world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("Laser");
            object->SetTag("Laser");
            object->transform()->SetPosition({at.x, 0, at.z});
            auto* box = object->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            box->size = {1.6f, 2.0f, 1.0f};
            box->center = {0, 1.0f, 0};
            return object;
        });
        ASSERT_NE(laser, nullptr);
    }
};

// What comes into view is steered around only after a person's reaction time: a gate appearing a fifth of a
// second ahead is run into, one appearing a second ahead is missed.
TEST(AutopilotSteering, MissesWhatAppearsInTimeOnlyAfterAReactionTime) {
    struct Case {
        float ahead;  // metres, at the runner's 10 m/s
        int hits;
    };
    for (const Case c : {Case{2.0f, 1}, Case{10.0f, 0}}) {
        SCOPED_TRACE(c.ahead);
        SteeringGame game;
        game.PlaySeconds(0.3f);
        game.LaserAhead(c.ahead);
        game.PlaySeconds(1.5f);
        EXPECT_EQ(game.Hits(), c.hits);
    }
}

// The steering finger moves as a hand does over a whole level: no faster than its top drag speed, speeding up and
// slowing down within its acceleration, and down on the screen again only a tap interval after the last time.
TEST(AutopilotSteering, DragsWithinAHandsSpeedAndAccelerationAndTapsNoFasterThanSevenASecond) {
    SteeringGame game;
    for (int second = 0; second < 60 && game.world.Get<game::GameManager>()->GetState() == game::EGamePhase::Gameplay;
         ++second)
        game.PlaySeconds(1);
    ASSERT_NE(game.world.Get<game::GameManager>()->GetState(), game::EGamePhase::Gameplay);

    const float dt = support::kFrame;
    double lastDown = -1e9;
    float lastSpeed = 0;
    float fastest = 0;
    int downs = 0;
    for (const SteeringGame::Frame& f : game.frames) {
        // A finger may leave the screen while it moves.
        if (f.touches == 0 || f.touch.phase == eng::TouchPhase::Ended || f.touch.phase == eng::TouchPhase::Canceled) {
            lastSpeed = 0;
            continue;
        }
        if (f.touch.phase == eng::TouchPhase::Began) {
            EXPECT_GE(f.time - lastDown, Autopilot::kMinTapSeconds - 1e-6) << "at " << f.time;
            lastDown = f.time;
            lastSpeed = 0;
            ++downs;
            continue;
        }
        const float speed = f.touch.deltaPosition.x / dt;
        fastest = std::max(fastest, std::fabs(speed));
        EXPECT_LE(std::fabs(speed), Autopilot::kMaxFingerSpeed + 1.0f) << "at " << f.time;
        EXPECT_LE(std::fabs(speed - lastSpeed), Autopilot::kFingerAcceleration * dt + 1.0f) << "at " << f.time;
        lastSpeed = speed;
    }
    // It did steer, at times fast.
    EXPECT_GT(downs, 1);
    EXPECT_GT(fastest, Autopilot::kMaxFingerSpeed / 3);
}

// A hazard first seen far off and then brought into the runner's way is steered around: whether its object moves,
// the object that holds it, or only its shape's centre within the object (carried by a scale). It is brought to where
// the runner passes 10 m on when it stays far off.
TEST(AutopilotSteering, MissesAFarHazardBroughtIntoTheWay) {
    using Bring = void (*)(eng::GameObject * holder, eng::GameObject * gate, eng::BoxCollider * box, eng::Vector3 to);
    struct Run {
        int hits;
        float passedAt;  // the runner's x as it passes where the gate is brought
    };
    const auto play = [](Bring bring, float gateX) {
        SteeringGame game;
        game.PlaySeconds(0.3f);
        const eng::Vector3 from = game.Runner();
        eng::GameObject* holder = nullptr;
        eng::GameObject* gate = nullptr;
        eng::BoxCollider* box = nullptr;
        game.world.Instantiate([&] {
            holder = game.world.CreateObject("GateHolder");
            holder->transform()->SetPosition({from.x + 60.0f, 0, from.z + 20.0f});
            gate = game.world.CreateObject("Laser", holder->transform());
            gate->SetTag("Laser");
            gate->transform()->SetPosition({from.x + 60.0f, 0, from.z + 20.0f});
            box = gate->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            box->size = {1.6f, 2.0f, 1.0f};
            box->center = {0, 1.0f, 0};
            return holder;
        });
        // Seen far off for a while.
        game.PlaySeconds(0.5f);
        const float at = game.Runner().z + 10.0f;
        if (bring) bring(holder, gate, box, {gateX, 0, at});
        Run run{0, 0};
        for (int frame = 0; frame < 90; ++frame) {
            const float before = game.Runner().z;
            game.Play(1);
            if (before < at && game.Runner().z >= at) run.passedAt = game.Runner().x;
        }
        run.hits = game.Hits();
        return run;
    };
    const Run alone = play(nullptr, 0);
    ASSERT_EQ(alone.hits, 0);
    const struct {
        const char* how;
        Bring bring;
    } cases[] = {
        {"its object moved", [](eng::GameObject*, eng::GameObject* gate, eng::BoxCollider*,
                                eng::Vector3 to) { gate->transform()->SetPosition(to); }},
        {"its holder moved",
         [](eng::GameObject* holder, eng::GameObject* gate, eng::BoxCollider*, eng::Vector3 to) {
             holder->transform()->SetPosition(holder->transform()->position() + (to - gate->transform()->position()));
         }},
        {"its shape's centre moved",
         [](eng::GameObject*, eng::GameObject* gate, eng::BoxCollider* box, eng::Vector3 to) {
             box->center = box->center + (to - gate->transform()->position());
         }},
        // The holder's scale carries the centre four times as far as it reads: the gate's object stays far off.
        {"its shape's centre moved and its holder scaled",
         [](eng::GameObject* holder, eng::GameObject* gate, eng::BoxCollider* box, eng::Vector3 to) {
             box->center = (to - gate->transform()->position() + eng::Vector3{0, 1.0f, 0}) * 0.25f;
             box->size = box->size * 0.25f;
             holder->transform()->SetLocalScale({4, 4, 4});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(play(c.bring, alone.passedAt).hits, 0);
    }
}

// Gems lying a lane off the runner's way are worth a short detour: a column of four, two metres aside, is taken;
// a bar turning over the runner's own lane, which it sees coming, is kept out of.
TEST(AutopilotSteering, TakesGemsOnItsWayAndKeepsOutOfATurningBar) {
    SteeringGame game;
    game.PlaySeconds(0.3f);
    const eng::Vector3 from = game.Runner();
    const float aside = from.x > 0 ? -2.0f : 2.0f;
    auto* pools = game.world.Get<game::ObjectPooler>();
    std::vector<eng::GameObject*> gems;
    for (int row = 0; row < 4; ++row) {
        eng::GameObject* gem = pools->SpawnFromPool(game::PooledObjectTag::Collectable);
        ASSERT_NE(gem, nullptr);
        gem->transform()->SetPosition({from.x + aside, 0.5f, from.z + 14.0f + static_cast<float>(row)});
        gems.push_back(gem);
    }
    const int paidBefore = game.world.Get<game::PlayerCurrency>()->gemsAmount;
    game.PlaySeconds(2.5f);
    int taken = 0;
    for (eng::GameObject* gem : gems) taken += !gem->activeSelf();
    EXPECT_GE(taken, 3);
    EXPECT_GE(game.world.Get<game::PlayerCurrency>()->gemsAmount - paidBefore, 3);

    const int hitsBefore = game.Hits();
    const eng::Vector3 here = game.Runner();
    game.world.Instantiate([&] {
        eng::GameObject* holder = game.world.CreateObject("SpinObstacle");
        holder->transform()->SetPosition({here.x, 0, here.z + 15.0f});
        eng::GameObject* bar = game.world.CreateObject("Bar", holder->transform());
        eng::GameObject* blade = game.world.CreateObject("Blade", bar->transform());
        blade->SetTag("Obstacle");
        auto* box = blade->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {2.2f, 2.0f, 0.4f};
        box->center = {0, 1.0f, 0};
        auto* spin = holder->AddComponent<game::SpinObstacle>();
        spin->brat = bar;
        spin->fullRotationTime = 3.0f;
        return holder;
    });
    game.PlaySeconds(2.5f);
    EXPECT_EQ(game.Hits(), hitsBefore);
}

// Gems a look found far off are looked at again once they may be near: a column lying beyond sight a lane aside is
// taken once it is brought into the runner's way, however it comes there: moved, moved by its holder, hidden and
// shown there, or passed long ago and the runner put back before it (as a level started over does). Left far off,
// none is taken.
TEST(AutopilotSteering, TakesFarGemsOnceBroughtIntoItsWay) {
    using Bring = void (*)(SteeringGame & game, const std::vector<eng::GameObject*>& gems, eng::GameObject* holder,
                           eng::Vector3 to);
    const auto play = [](float placed, Bring bring) {
        SteeringGame game;
        game.PlaySeconds(placed < 0 ? 8.0f : 0.1f);
        const eng::Vector3 from = game.Runner();
        const float aside = from.x > 0 ? -2.0f : 2.0f;
        eng::GameObject* holder = game.world.Instantiate([&] {
            eng::GameObject* object = game.world.CreateObject("GemHolder");
            object->transform()->SetPosition({from.x + aside, 0.5f, from.z + placed});
            return object;
        });
        auto* pools = game.world.Get<game::ObjectPooler>();
        std::vector<eng::GameObject*> gems;
        for (int row = 0; row < 4; ++row) {
            eng::GameObject* gem = pools->SpawnFromPool(game::PooledObjectTag::Collectable);
            EXPECT_NE(gem, nullptr);
            if (!gem) return -1;
            gem->transform()->SetPosition(holder->transform()->position() +
                                          eng::Vector3{0, 0, static_cast<float>(row)});
            gem->transform()->SetParent(holder->transform());
            gems.push_back(gem);
        }
        // Seen far off for a few looks.
        game.PlaySeconds(0.2f);
        const eng::Vector3 runner = game.Runner();
        if (bring) bring(game, gems, holder, {runner.x + aside, 0.5f, runner.z + 14.0f});
        game.PlaySeconds(2.5f);
        int taken = 0;
        for (eng::GameObject* gem : gems) taken += !gem->activeSelf();
        return taken;
    };
    EXPECT_EQ(play(80.0f, nullptr), 0);
    EXPECT_EQ(play(-60.0f, nullptr), 0);
    const struct {
        const char* how;
        float placed;  // metres ahead of the runner
        Bring bring;
    } cases[] = {
        {"the gems moved", 80.0f,
         [](SteeringGame&, const std::vector<eng::GameObject*>& gems, eng::GameObject*, eng::Vector3 to) {
             for (size_t i = 0; i < gems.size(); ++i)
                 gems[i]->transform()->SetPosition(to + eng::Vector3{0, 0, static_cast<float>(i)});
         }},
        {"their holder moved", 80.0f,
         [](SteeringGame&, const std::vector<eng::GameObject*>&, eng::GameObject* holder, eng::Vector3 to) {
             holder->transform()->SetPosition(to);
         }},
        {"hidden, moved and shown again", 80.0f,
         [](SteeringGame&, const std::vector<eng::GameObject*>&, eng::GameObject* holder, eng::Vector3 to) {
             holder->SetActive(false);
             holder->transform()->SetPosition(to);
             holder->SetActive(true);
         }},
        {"passed, and the runner put back before them", -60.0f,
         [](SteeringGame& game, const std::vector<eng::GameObject*>&, eng::GameObject* holder, eng::Vector3) {
             const eng::Vector3 runner = game.Runner();
             game.player->SetMovementPositon({runner.x, runner.y, holder->transform()->position().z - 14.0f});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_GE(play(c.placed, c.bring), 3);
    }
}

// A hazard in the runner's lane is missed when it comes into view in time, and run into when it comes too late for
// a reaction, however it comes into view: shown late (made hidden, shown when the runner is near), or passed long
// ago and met again when the runner is put back before it (as a level started over does).
TEST(AutopilotSteering, MissesAHazardShownLateOrMetAgainOnlyWhenInTime) {
    struct Case {
        const char* how;
        bool passed;   // placed behind the runner, which is then put back before it; else shown late
        float before;  // metres between the runner and the gate when it comes into view
        int hits;
    };
    const Case cases[] = {
        {"shown late, in time", false, 10.0f, 0},
        {"shown too late", false, 2.0f, 1},
        {"met again, in time", true, 10.0f, 0},
        {"met again too late", true, 2.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SteeringGame game;
        game.PlaySeconds(c.passed ? 8.0f : 0.3f);
        const eng::Vector3 from = game.Runner();
        // Far behind, or ahead where the runner is `before` metres off after a fifth of a second at 10 m/s.
        const float gateZ = c.passed ? from.z - 60.0f : from.z + 2.0f + c.before;
        eng::GameObject* gate = game.world.Instantiate([&] {
            eng::GameObject* object = game.world.CreateObject("Laser");
            object->SetTag("Laser");
            object->transform()->SetPosition({from.x, 0, gateZ});
            auto* box = object->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            box->size = {1.6f, 2.0f, 1.0f};
            box->center = {0, 1.0f, 0};
            if (!c.passed) object->SetActive(false);
            return object;
        });
        ASSERT_NE(gate, nullptr);
        game.PlaySeconds(0.2f);
        if (c.passed) {
            const eng::Vector3 runner = game.Runner();
            game.player->SetMovementPositon({runner.x, runner.y, gateZ - c.before});
        } else {
            gate->SetActive(true);
        }
        const int before = game.Hits();
        game.PlaySeconds(1.5f);
        EXPECT_EQ(game.Hits() - before, c.hits);
    }
}

}  // namespace
}  // namespace app
