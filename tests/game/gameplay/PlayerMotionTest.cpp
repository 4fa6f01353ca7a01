/*
 * Drives the runner through simulated 0.02 s frames and checks how taps, drags, road edges and
 * corners change its velocity, position and heading. A shared fixture builds the runner on flat
 * ground and overwrites the tuning with round numbers, so the expected values can be worked out by
 * hand. Input arrives either as touches that need a frame to take effect, or by calling a handler
 * directly and reading the result at once. A corner is a trigger with markers, and the tests take
 * the switching off of that trigger as the end of the turn. Table tests mostly build a new world
 * per row, so no state leaks between rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "eng/Engine.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/LightRotator.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/Rotater.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "scenes/ConnectGameplay.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

// Frame length in seconds. Expected velocities such as 10 units per second and 9.6 after one
// coasting step are worked out for this value, so changing it means recomputing them.
constexpr float kStep = 0.02f;
// 1080 x 1920 test screen.
constexpr float kScreenHeight = 1920.0f;

// Drops the vertical part, so that settling on the ground cannot disturb a check of the heading.
eng::Vector3 Flat(eng::Vector3 v) { return {v.x, 0, v.z}; }

// Switches that have to be known while the fixture is being built; other settings are changed by
// the tests afterwards.
struct TrackSetup {
    bool moreObvious = false;
    /// The camera rig and the scene light, which turn with the runner.
    bool cameras = true;
};

// The runner as the game builds it, on open ground wide enough for the corners the tests place by hand, with the
// speeds the expectations are worked out from.
struct Track {
    // Declaration order matters here: members are initialised from top to bottom, the scene is
    // built from the world, and the pointers below are read out of the scene.
    support::GameWorld w;
    support::RunnerScene scene;
    GameConfiguration* config = nullptr;
    RunnerSpeeds* speeds = nullptr;
    ABManager* ab = nullptr;
    InputController* controller = nullptr;
    Player* player = nullptr;
    PlayerInput* input = nullptr;
    eng::Rigidbody* rb = nullptr;

    // Builds the scene first, then replaces its tuning, so the live speeds have to be taken over
    // again before the first frame runs.
    explicit Track(TrackSetup setup = {})
        : scene(w, {.cameras = setup.cameras}),
          config(scene.config),
          speeds(scene.speeds),
          ab(scene.ab),
          controller(w.Get<InputController>()),
          player(scene.player),
          input(scene.input),
          rb(scene.rb) {
        config->forwardSpeed = 500;
        config->normalSpeed = 500;
        config->forwardLimpSpeed = 300;
        config->forwardCrawlSpeed = 200;
        config->forwardFlySpeed = 700;
        config->sidewaysSpeed = 600;
        config->wrongBodyPartSpeedDecay = 50;
        config->yVelocityAdjustmentSpeed = 0;
        config->roadXLim = 3.2f;
        // The live speeds start from the tuning above, as the scene's start from the shipped record.
        speeds->TakeDesignerValues(*config);
        ab->sensitivityLevel = 1.1;
        ab->moreObviousGameplay = setup.moreObvious;

        // The three floors are centred on x 0, 30 and 60 and join into one surface from x -15 to
        // 75 and z -10 to 70. Their top lies at y 0, since each is 1 high and centred at -0.5. A
        // corner placed outside this area would leave the runner without ground.
        for (int i = 0; i < 3; ++i) {
            auto* floor = w.CreateObject("Floor");
            floor->transform()->SetPosition({30.0f * static_cast<float>(i), -0.5f, 30});
            floor->AddComponent<eng::BoxCollider>()->size = {30, 1, 80};
        }
        w.StepFrame(kStep);
    }

    // A bare object that carries only a position. It has no parent, so the position is in world
    // coordinates.
    eng::GameObject* Marker(const char* name, eng::Vector3 at) {
        auto* marker = w.CreateObject(name);
        marker->transform()->SetPosition(at);
        return marker;
    }

    // A corner: a trigger across the road at `entry`'s line, with its markers.
    Rotater* Corner(TurnDirection direction, eng::Vector3 origin, eng::Vector3 entry, eng::Vector3 exit,
                    eng::Vector3 end, eng::Vector3 triggerCentre, eng::Vector3 triggerSize) {
        auto* corner = w.CreateObject("Corner");
        // Only the trigger volume sits here. The markers are separate world objects, so moving the
        // corner object does not move them.
        corner->transform()->SetPosition(triggerCentre);
        auto* box = corner->AddComponent<eng::BoxCollider>();
        box->size = triggerSize;
        // As a trigger the box reports the runner without blocking it; a solid box would stop the
        // run at the corner.
        box->isTrigger = true;
        auto* rotater = corner->AddComponent<Rotater>();
        rotater->turnDirection = direction;
        rotater->originPoint = Marker("Origin", origin);
        rotater->entryPoint = Marker("Entry", entry);
        rotater->exitPoint = Marker("Exit", exit);
        rotater->endPoint = Marker("End", end);
        // The control points start at the world origin because their place depends on where the
        // runner enters. Handling the turn moves the exit one, which the turn duration test reads
        // back.
        rotater->bezierControlEntryPoint = Marker("ControlEntry", {});
        rotater->bezierControlExitPoint = Marker("ControlExit", {});
        return rotater;
    }

    // Queues a tap at a fixed point; it takes effect once a frame is stepped.
    void Tap() { w.Input().Tap({700, 900}); }

    // Returns false if the time runs out first, so callers assert the result instead of looping
    // without end.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) { return w.RunUntil(done, maxSeconds, kStep); }
};

// Sends a real touch through the controller. The sideways distance is divided by the screen
// height, not its width: 100 / 1920 * 1.1 is about 0.0573.
TEST(PlayerMotion, DragScalesBySensitivityAndScreenHeight) {
    Track t;
    // Empty until a drag event arrives, which tells a missing event apart from a drag of zero.
    std::optional<eng::Vector2> last;
    t.controller->OnDragInputReceived.Add([&](eng::Vector2 drag, ScreenSide) { last = drag; });
    // The touch gets a frame of its own, so the move in the next frame has an earlier position to
    // be measured from.
    t.w.Input().TouchDown(0, {700, 900});
    t.w.StepFrame(kStep);
    t.w.Input().TouchMove(0, {800, 900});
    t.w.StepFrame(kStep);
    ASSERT_TRUE(last.has_value());
    EXPECT_NEAR(last->x, 100.0f / kScreenHeight * 1.1f, 1e-6f);
    // A finger held still gives no drag.
    t.w.StepFrame(kStep);
    // This also needs an event for the motionless frame: without one, the value would still be the
    // 0.0573 of the move.
    EXPECT_FLOAT_EQ(last->x, 0.0f);
}

// Checks the forward speed on the rigidbody, then the steering on the input's own velocity, which
// is kept in tuning units: 500 there corresponds to 10 units per second on the body.
TEST(PlayerMotion, MovementLawBeforeAndAfterTheFirstTap) {
    Track t;
    t.w.StepFrames(5, kStep);
    // Waiting for the first tap, the runner stands.
    EXPECT_NEAR(t.rb->velocity.z, 0.0f, 1e-4f);
    EXPECT_TRUE(t.input->waitForTap);

    t.Tap();
    t.w.StepFrames(5, kStep);
    EXPECT_FALSE(t.input->waitForTap);
    // forwardSpeed 500 times the 0.02 s step: 10 units per second.
    EXPECT_NEAR(t.rb->velocity.z, 10.0f, 1e-3f);
    const float z = t.rb->position().z;
    // 50 frames of 0.02 s make one second, so the distance covered equals the speed of 10.
    t.w.StepFrames(50, kStep);
    EXPECT_NEAR(t.rb->position().z - z, 10.0f, 0.05f);

    // A drag steers by the drag times sidewaysSpeed; with sideways movement off it does not.
    struct Case {
        bool sideways;
        float expectedX;
    } cases[] = {{true, 100.0f / kScreenHeight * 1.1f * 600.0f}, {false, 0.0f}};
    // Both rows use the same runner. The second must therefore bring the sideways part back to 0
    // after the first has set it to 0.0573 * 600 = 34.375, while the forward part stays at 500.
    for (const Case& c : cases) {
        t.input->shouldMoveSideways = c.sideways;
        t.input->HandleDragInput({100.0f / kScreenHeight * 1.1f, 0}, ScreenSide::Right);
        EXPECT_NEAR(t.input->movementVelocity.x, c.expectedX, 1e-3f) << c.sideways;
        EXPECT_FLOAT_EQ(t.input->movementVelocity.z, 500.0f);
    }
}

// Each step keeps 96% of the speed, so 10 becomes 9.6. After 5 more seconds, or 250 steps, about
// 0.0004 is left. The speed shrinks by a ratio and does not land exactly on zero, hence the
// tolerance in the last check.
TEST(PlayerMotion, DisabledInputCoastsToAStop) {
    Track t;
    t.Tap();
    t.w.StepFrames(5, kStep);
    ASSERT_NEAR(t.rb->velocity.z, 10.0f, 1e-3f);
    t.player->ToggleInput(false);
    t.w.StepFrame(kStep);
    // One step moves the velocity 2 x 0.02 of the way to rest.
    EXPECT_NEAR(t.rb->velocity.z, 9.6f, 1e-3f);
    t.w.StepSeconds(5, kStep);
    EXPECT_LT(std::fabs(t.rb->velocity.z), 0.01f);
}

// Checks that the clamp picks the world axis across the road from the runner's yaw, measures from
// the current end marker, and cancels only the velocity that leads further out.
TEST(PlayerMotion, RoadClampFollowsTheHeading) {
    struct Case {
        const char* name;
        float yaw;
        // Without a limit the road is centred on 0, giving edges at -3.2 and 3.2.
        bool hasLimit;
        // Every row starts 0.3 outside an edge, for example at 3.5 against 3.2.
        eng::Vector3 start;
        eng::Vector3 velocity;  // world
        float expectedAxis;     // the clamped coordinate
        bool alongZ;
        // Zero where the runner was heading outwards; unchanged where it was already steering back
        // to the road.
        float expectedAxisVelocity;
    };
    // The edges around this marker are 10 ± 3.2 and 50 ± 3.2, that is 6.8 and 13.2 on x, 46.8 and
    // 53.2 on z. The x and z values differ so that clamping the wrong axis shows.
    const eng::Vector3 limit{10, 0, 50};
    // The rows a hair off a quarter turn cover yaw that is not exact after a rotation. Cutting
    // 89.9999 / 90 down to 0 quarters would clamp x instead of z, and 359.9999 has to count as a
    // full turn, which is across x again.
    const Case cases[] = {
        {.name = "right edge steering right",
         .yaw = 0,
         .hasLimit = false,
         .start = {3.5f, 1, 0},
         .velocity = {2, 0, 10},
         .expectedAxis = 3.2f,
         .alongZ = false,
         .expectedAxisVelocity = 0},
        {.name = "left edge steering right is free",
         .yaw = 0,
         .hasLimit = false,
         .start = {-3.5f, 1, 0},
         .velocity = {2, 0, 10},
         .expectedAxis = -3.2f,
         .alongZ = false,
         .expectedAxisVelocity = 2},
        {.name = "after a right corner",
         .yaw = 90,
         .hasLimit = true,
         .start = {20, 1, 53.5f},
         .velocity = {10, 0, 1},
         .expectedAxis = 53.2f,
         .alongZ = true,
         .expectedAxisVelocity = 0},
        {.name = "a hair short of a quarter turn",
         .yaw = 89.9999f,
         .hasLimit = true,
         .start = {20, 1, 53.5f},
         .velocity = {10, 0, 1},
         .expectedAxis = 53.2f,
         .alongZ = true,
         .expectedAxisVelocity = 0},
        {.name = "a hair past a quarter turn",
         .yaw = 90.0001f,
         .hasLimit = true,
         .start = {20, 1, 46.5f},
         .velocity = {10, 0, -1},
         .expectedAxis = 46.8f,
         .alongZ = true,
         .expectedAxisVelocity = 0},
        {.name = "half turn back on x",
         .yaw = 180,
         .hasLimit = true,
         .start = {13.5f, 1, 40},
         .velocity = {1, 0, -10},
         .expectedAxis = 13.2f,
         .alongZ = false,
         .expectedAxisVelocity = 0},
        {.name = "a hair short of a half turn",
         .yaw = 179.9999f,
         .hasLimit = true,
         .start = {6.5f, 1, 40},
         .velocity = {-1, 0, -10},
         .expectedAxis = 6.8f,
         .alongZ = false,
         .expectedAxisVelocity = 0},
        {.name = "three quarters on z",
         .yaw = 270,
         .hasLimit = true,
         .start = {0, 1, 46.5f},
         .velocity = {-10, 0, -1},
         .expectedAxis = 46.8f,
         .alongZ = true,
         .expectedAxisVelocity = 0},
        {.name = "a hair short of a full turn",
         .yaw = 359.9999f,
         .hasLimit = true,
         .start = {13.5f, 1, 60},
         .velocity = {1, 0, 10},
         .expectedAxis = 13.2f,
         .alongZ = false,
         .expectedAxisVelocity = 0},
    };
    for (const Case& c : cases) {
        Track t;
        eng::GameObject* end = t.Marker("End", limit);
        t.player->currentLimmit = c.hasLimit ? end : nullptr;
        t.rb->SetRotation(eng::Quaternion::Euler(0, c.yaw, 0));
        t.rb->SetPosition(c.start);
        t.rb->velocity = c.velocity;
        // Called directly, so the velocity can be checked before a physics step or the input
        // changes it.
        t.input->EnforceRBLimit();
        const float v = c.alongZ ? t.rb->velocity.z : t.rb->velocity.x;
        EXPECT_NEAR(v, c.expectedAxisVelocity, 1e-5f) << c.name;
        // With input off, the runner is not driven forward or steered during the step that
        // precedes the position check. It may still drift: the row that keeps a sideways velocity
        // of 2 moves up to 0.04, which the 0.05 tolerance allows.
        t.input->IsEnabled = false;
        t.w.StepFrame(kStep);
        const eng::Vector3 p = t.rb->position();
        EXPECT_NEAR(c.alongZ ? p.z : p.x, c.expectedAxis, 0.05f) << c.name;
    }
}

// Where the runner crosses the entry line decides how long the turn takes. Both fractions below a
// fifth give 0.2 s. The more obvious setting lengthens the 0.7 row from 0.4 to 0.6 s and leaves
// the 0.3 row at 0.24 s.
TEST(PlayerMotion, EntryFractionSetsTheTurnDuration) {
    struct Case {
        float fraction;
        bool moreObvious;
        float expected;
    } cases[] = {{0.1f, false, 0.2f}, {0.19f, false, 0.2f}, {0.3f, false, 0.24f},
                 {0.7f, false, 0.4f}, {0.7f, true, 0.6f},   {0.3f, true, 0.24f}};
    for (const Case& c : cases) {
        // The trigger is put far off at z 100, so the runner cannot set off the turn itself; the
        // test starts it by hand.
        Track t({.moreObvious = c.moreObvious});
        // Origin at the right edge, entry at the left: the fraction runs from right to left.
        Rotater* corner =
            t.Corner(TurnDirection::Right, {4, 0, 20}, {-4, 0, 20}, {4, 0, 28}, {8, 0, 24}, {0, 1, 100}, {8, 2, 1});
        t.w.StepFrame(kStep);
        // Fraction 0.3 puts the runner at x 4 - 8 * 0.3 = 1.6, one unit before the entry line at z
        // 20. The exit control point is then expected at z 20 + 8 * 0.3 = 22.4.
        t.rb->SetPosition({4.0f - 8.0f * c.fraction, 1, 19});
        corner->HandleTurn(corner->rotationVal);
        EXPECT_NEAR(corner->durationOfRotation, c.expected, 1e-5f) << c.fraction << " " << c.moreObvious;
        // The exit target lies at the same fraction towards the exit marker.
        EXPECT_NEAR(corner->bezierControlExitPoint->transform()->position().z, 20.0f + 8.0f * c.fraction, 1e-4f);
    }
}

// One continuous run through three corners, so each leg starts from the state the previous one
// left. Going right, left and right shows that the speeds' signs flip and flip back.
TEST(PlayerMotion, CornersTurnTheHeadingAndFlipTheSpeeds) {
    Track t;
    // Right at z 20 (heading +z to +x), left at x 40 (to +z), right at z 50 (to +x).
    Rotater* first =
        t.Corner(TurnDirection::Right, {4, 0, 20}, {-4, 0, 20}, {4, 0, 28}, {8, 0, 24}, {0, 1, 20.5f}, {8, 2, 1});
    Rotater* second =
        t.Corner(TurnDirection::Left, {40, 0, 28}, {40, 0, 20}, {48, 0, 28}, {44, 0, 32}, {40.5f, 1, 24}, {1, 2, 8});
    Rotater* third =
        t.Corner(TurnDirection::Right, {48, 0, 50}, {40, 0, 50}, {48, 0, 58}, {52, 0, 54}, {44, 1, 50.5f}, {8, 2, 1});
    t.Tap();

    // What must hold after a corner. The centre is the coordinate across the new road, halfway
    // between origin and exit: 20 and 28 give 24 on the first leg.
    struct Leg {
        Rotater* corner;
        float yaw;
        float sign;
        eng::Vector3 heading;
        bool clampAlongZ;
        float centre;
    } legs[] = {{.corner = first, .yaw = 90, .sign = -1, .heading = {1, 0, 0}, .clampAlongZ = true, .centre = 24},
                {.corner = second, .yaw = 0, .sign = 1, .heading = {0, 0, 1}, .clampAlongZ = false, .centre = 44},
                {.corner = third, .yaw = 90, .sign = -1, .heading = {1, 0, 0}, .clampAlongZ = true, .centre = 54}};
    for (const Leg& leg : legs) {
        auto* trigger = leg.corner->gameObject()->GetComponent<eng::BoxCollider>();
        // The trigger going off marks the end of the turn; the yaw, signs and switches below are
        // read in that same frame, before the run goes on.
        ASSERT_TRUE(t.StepUntil([&] { return !trigger->enabled(); }, 8)) << leg.yaw;
        // Compared as an angle difference, because a yaw just under 360 is as good as 0 on the
        // second leg.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(t.player->transform()->eulerAngles().y, leg.yaw), 0.0f, 0.01f);
        // The whole set has to change sign together. A speed left behind would push or steer the
        // runner against the others after the corner.
        for (float speed :
             {t.speeds->forwardSpeed, t.speeds->normalSpeed, t.speeds->forwardLimpSpeed, t.speeds->forwardCrawlSpeed,
              t.speeds->forwardFlySpeed, t.speeds->sidewaysSpeed, t.speeds->wrongBodyPartSpeedDecay})
            EXPECT_EQ(speed > 0 ? 1.0f : -1.0f, leg.sign) << leg.yaw;
        EXPECT_TRUE(t.input->IsEnabled);
        EXPECT_TRUE(t.input->shouldMoveSideways);
        EXPECT_TRUE(t.player->enforceLimmit);
        // Ten frames give the velocity time to settle on the new road. The runner must then move
        // at +10 along the heading even on legs where the live forward speed is negative.
        t.w.StepFrames(10, kStep);
        const eng::Vector3 v = Flat(t.rb->velocity);
        EXPECT_NEAR(v.x, leg.heading.x * 10.0f, 0.05f) << leg.yaw;
        EXPECT_NEAR(v.z, leg.heading.z * 10.0f, 0.05f) << leg.yaw;
        const eng::Vector3 p = t.rb->position();
        EXPECT_NEAR(leg.clampAlongZ ? p.z : p.x, leg.centre, 0.1f) << "runner on the new road's centre";
        // The corners turn the live speeds only.
        EXPECT_FLOAT_EQ(t.config->forwardSpeed, 500) << leg.yaw;
        EXPECT_FLOAT_EQ(t.config->sidewaysSpeed, 600) << leg.yaw;
    }
    // After the corners the clamp still guards the road around the last corner's end marker.
    eng::Vector3 p = t.rb->position();
    // 57.6 is 0.4 beyond the edge at 54 + 3.2 = 57.2. The last leg heads along x, so z is the
    // clamped axis.
    p.z = 54 + 3.6f;
    t.rb->SetPosition(p);
    t.w.StepFrames(2, kStep);
    EXPECT_NEAR(t.rb->position().z, 57.2f, 0.05f);
}

// Follows a single right corner and expects the camera rig and the light to end at the runner's
// new yaw of 90.
TEST(PlayerMotion, CameraRigAndLightTurnWithTheCorner) {
    Track t({.cameras = true});
    Cameras* rig = t.scene.cameras;
    LightRotator* light = t.w.Get<LightRotator>();
    Rotater* corner =
        t.Corner(TurnDirection::Right, {4, 0, 20}, {-4, 0, 20}, {4, 0, 28}, {8, 0, 24}, {0, 1, 20.5f}, {8, 2, 1});
    t.Tap();
    auto* trigger = corner->gameObject()->GetComponent<eng::BoxCollider>();
    ASSERT_TRUE(t.StepUntil([&] { return !trigger->enabled(); }, 8));
    // One more frame lets the rig and the light catch up with the runner before they are compared.
    t.w.StepFrame(kStep);
    for (eng::Component* turned : {static_cast<eng::Component*>(rig), static_cast<eng::Component*>(light)})
        EXPECT_NEAR(eng::Mathf::DeltaAngle(turned->transform()->eulerAngles().y, 90), 0.0f, 0.01f)
            << turned->gameObject()->name();
}

// Sends four taps at a fixed spacing and counts those accepted. For fights 0.2 s is too short and
// 0.4 s is enough, so a refused tap must not restart the wait. For the mid-boss even 0.3 s is
// refused, while 0.32 s passes.
TEST(PlayerMotion, TapSpacingByKind) {
    enum class Kind { Charge, Fight, MidBoss };
    struct Case {
        const char* name;
        Kind kind;
        int gapFrames[3];  // frames between the four taps (0.02 s each)
        int expectedAccepted;
    } cases[] = {
        {"charge taps every other frame all count", Kind::Charge, {2, 2, 2}, 4},
        {"fight taps 0.2 s apart: every other", Kind::Fight, {10, 10, 10}, 2},
        {"fight taps 0.32 s apart all count", Kind::Fight, {16, 16, 16}, 4},
        {"mid-boss taps 0.1 s apart", Kind::MidBoss, {5, 5, 5}, 1},
        {"mid-boss taps 0.32 s apart", Kind::MidBoss, {16, 16, 16}, 4},
    };
    for (const Case& c : cases) {
        Track t;
        // The charge rows count taps by their haptics, so these have to be switched on.
        t.scene.haptics->hapticOn = true;
        PlayerFinishTap* finish = t.scene.finishTap;
        // The 0.32 s rows expect all four later taps to count, so this starting tap must not hold
        // back the first of them.
        t.Tap();  // the run starts
        t.w.StepFrames(3, kStep);
        if (c.kind == Kind::Charge) {
            t.input->shouldMoveSideways = false;
            finish->isCharging = true;
        } else if (c.kind == Kind::Fight) {
            t.player->ChangeState(EPlayerPhase::Fighting);
        } else {
            t.player->fightingMidLevelBoss = true;
        }
        // Taken after the run has started, so haptics played up to here are not counted as taps.
        const size_t hapticsBefore = t.w.Haptics().Played().size();
        int accepted = 0;
        float lastSeen = t.input->lastClickTime;
        for (int i = 0; i < 4; ++i) {
            t.Tap();
            t.w.StepFrame(kStep);
            // A changed click time marks an accepted tap; a refused one has to leave it alone.
            if (t.input->lastClickTime != lastSeen) ++accepted;
            lastSeen = t.input->lastClickTime;
            // One frame of the gap has already been stepped above, so a gap of 10 leaves 9. No gap
            // follows the last tap.
            if (i < 3) t.w.StepFrames(c.gapFrames[i] - 1, kStep);
        }
        if (c.kind == Kind::Charge) accepted = static_cast<int>(t.w.Haptics().Played().size() - hapticsBefore);
        EXPECT_EQ(accepted, c.expectedAccepted) << c.name;
    }
}

// The first tap starts the run only if the runner is initialised and its input is on; each failing
// row takes away one of the two.
TEST(PlayerMotion, FirstTapNeedsAnInitialisedEnabledRunner) {
    struct Case {
        const char* name;
        bool initialised;
        bool enabled;
        bool starts;
    } cases[] = {
        {"ready", true, true, true}, {"not initialised", false, true, false}, {"input off", true, false, false}};
    for (const Case& c : cases) {
        // Built without the shared fixture, which has no way to pass on the initialised setting.
        support::GameWorld w;
        support::RunnerScene scene(w, {.initialised = c.initialised});
        PlayerInput* input = scene.input;
        input->IsEnabled = c.enabled;
        w.StepFrame(kStep);
        w.Input().Tap({100, 100});
        w.StepFrames(2, kStep);
        EXPECT_EQ(!input->waitForTap, c.starts) << c.name;
    }
}

}  // namespace
}  // namespace game
