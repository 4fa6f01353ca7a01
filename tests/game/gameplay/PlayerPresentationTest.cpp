/*
 * Checks what the player sees around the runner: camera yaw, skating on ice, a scale held against
 * the parent's, and the model's lean. The first three use a small world holding just the
 * components involved, while the lean needs the full runner scene for its tuning and switches.
 * Drags go straight to the handlers, and a frame is then stepped so that the result reaches the
 * transform.
 */
#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/SphereCollider.h"
#include "eng/testing/TestWorld.h"
#include "game/gameplay/CameraMove.h"
#include "game/gameplay/ForceScale.h"
#include "game/gameplay/IceDetector.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/PlayerRotator.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

// The lean test's adjustment speed is chosen for this frame length, so the two have to change
// together.
constexpr float kStep = 0.02f;

// The yaw stays within 17 degrees of -90, from -107 to -73. A drag of 4 turns it by -10, so 8
// would reach -110 and stops at -107, and -8 would reach -70 and stops at -73. A start at 0 is
// pulled to -73 without any drag.
TEST(PlayerPresentation, CameraYawStaysInItsRange) {
    struct Case {
        float startYaw;
        float dragX;
        float expectedYaw;
    } cases[] = {{0, 0, -73}, {-90, 0, -90}, {-90, 4, -100}, {-90, 8, -107}, {-90, -8, -73}};
    for (const Case& c : cases) {
        eng::testing::World w;
        auto* controller = w.CreateObject("InputController")->AddComponent<InputController>();
        auto* rig = w.CreateObject("Rig");
        rig->transform()->SetEulerAngles({10, c.startYaw, 0});
        auto* camera = rig->AddComponent<CameraMove>();
        w.StepFrame(kStep);
        camera->HandleDragInput({c.dragX, 0}, ScreenSide::Right);
        w.StepFrame(kStep);
        (void)controller;
        // The angle may be reported as 270 instead of -90; the difference treats both as equal.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(rig->transform()->eulerAngles().y, c.expectedYaw), 0.0f, 1e-3f)
            << c.startYaw << " " << c.dragX;
        // Turning must leave the rig's pitch as it was set.
        EXPECT_NEAR(rig->transform()->eulerAngles().x, 10.0f, 1e-3f);
    }
}

// Ice has to last until the final touched area is left. A plain on/off flag would fail when the
// runner leaves one area while still inside another.
TEST(PlayerPresentation, IceCountsEveryTouchedArea) {
    eng::testing::World w;
    auto* runner = w.CreateObject("Runner");
    auto* rb = runner->AddComponent<eng::Rigidbody>();
    // There is no floor here, so gravity would carry the runner out of the areas between stops.
    rb->useGravity = false;
    runner->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    auto* animation = runner->AddComponent<PlayerAnimation>();
    auto* movement = runner->AddComponent<PlayerMovement>();
    movement->playerAnimation = animation;
    runner->AddComponent<IceDetector>();
    // Two overlapping ice areas and a plain trigger.
    for (float z : {3.0f, 5.0f, 8.0f}) {
        auto* area = w.CreateObject("Area");
        area->SetTag(z == 8.0f ? "Untagged" : "Ice");
        area->transform()->SetPosition({0, 0, z});
        auto* box = area->AddComponent<eng::BoxCollider>();
        // The areas are 3 deep: ice from z 1.5 to 4.5 and from 3.5 to 6.5, then the plain trigger
        // from 6.5 to 9.5. At z 4 the runner touches both ice areas.
        box->size = {4, 4, 3};
        box->isTrigger = true;
    }
    struct Stop {
        float z;
        bool onIce;
    } stops[] = {{0, false}, {3, true}, {4, true}, {5, true}, {8, false}, {5, true}, {-5, false}};
    for (const Stop& s : stops) {
        rb->SetPosition({0, 0, s.z});
        // The runner is teleported, so frames must pass before the trigger enters and exits are
        // reported.
        w.StepFrames(2, kStep);
        EXPECT_EQ(movement->IsOnIce(), s.onIce) << s.z;
        EXPECT_EQ(animation->IsSkating(), s.onIce) << s.z;
    }
    rb->SetPosition({0, 0, 3});
    w.StepFrames(2, kStep);
    // Switched off while still on ice and checked without another frame, so skating has to end as
    // part of the disabling itself.
    movement->SetEnabled(false);
    EXPECT_FALSE(animation->IsSkating());
}

// The child takes the inverse of its parent's scale per axis: 2 gives 0.5 and 0.5 gives 2. A
// parent scale of 0 has no inverse and must give 0, not infinity.
TEST(PlayerPresentation, ForceScaleUndoesTheParentsScale) {
    eng::testing::World w;
    auto* parent = w.CreateObject("Parent");
    parent->transform()->SetLocalScale({2, 0, 0.5f});
    auto* child = w.CreateObject("Child", parent->transform());
    child->AddComponent<ForceScale>();
    w.StepFrame(kStep);
    const eng::Vector3 s = child->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 0.5f);
    EXPECT_FLOAT_EQ(s.y, 0.0f);
    EXPECT_FLOAT_EQ(s.z, 2.0f);
}

// The lean is the drag times 50, cut to the limit: -0.06 gives -3, while 0.2 would give 10 and
// stops at 5, or at 8 when transformed. A drag of 0.04 would give 2 but is small enough to be
// ignored.
TEST(PlayerPresentation, LeanFollowsTheSteeringWithinItsLimit) {
    struct Case {
        const char* name;
        bool heroRotation;
        bool isHero;
        bool sideways;
        float dragX;
        float expectedYaw;
    } cases[] = {
        {.name = "switch off",
         .heroRotation = false,
         .isHero = false,
         .sideways = true,
         .dragX = 0.1f,
         .expectedYaw = 0},
        {.name = "leans to the limit",
         .heroRotation = true,
         .isHero = false,
         .sideways = true,
         .dragX = 0.2f,
         .expectedYaw = 5},
        {.name = "leans by the drag",
         .heroRotation = true,
         .isHero = false,
         .sideways = true,
         .dragX = -0.06f,
         .expectedYaw = -3},
        {.name = "transformed limit",
         .heroRotation = true,
         .isHero = true,
         .sideways = true,
         .dragX = 0.2f,
         .expectedYaw = 8},
        {.name = "small drag",
         .heroRotation = true,
         .isHero = false,
         .sideways = true,
         .dragX = 0.04f,
         .expectedYaw = 0},
        {.name = "not steering",
         .heroRotation = true,
         .isHero = false,
         .sideways = false,
         .dragX = 0.1f,
         .expectedYaw = 0},
    };
    for (const Case& c : cases) {
        support::GameWorld w;
        support::RunnerScene scene(w);
        GameConfiguration* config = scene.config;
        config->rotationMultiply = 50;
        config->maxRotation = 5;
        config->maxRotationTransformed = 8;
        // 50 * 0.02 = 1, so a single frame reaches the target and the test need not wait for a
        // gradual lean.
        config->rotationAdjustmentSpeed = 50;  // a full step towards the target per 0.02 s
        scene.ab->heroRotation = c.heroRotation;
        auto* controller = w.Get<InputController>();
        auto* rotator = scene.player->gameObject()->GetComponent<PlayerRotator>();
        eng::GameObject* model = rotator->model.Get();
        scene.player->isHero = c.isHero;
        scene.input->shouldMoveSideways = c.sideways;
        w.StepFrame(kStep);
        controller->DisableInputs();  // the drag below is the only one
        rotator->HandleDragInput({c.dragX, 0}, ScreenSide::Right);
        w.StepFrame(kStep);
        // With the switch off the component itself has to be disabled, beyond just producing no
        // lean.
        EXPECT_EQ(rotator->enabled(), c.heroRotation) << c.name;
        // Measured on the model relative to its parent, so the runner's own heading does not
        // count. The difference from 0 turns a reported 357 into -3.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(0, model->transform()->localEulerAngles().y), c.expectedYaw, 1e-3f)
            << c.name;
    }
}

}  // namespace
}  // namespace game
