/*
 * Runs the loaded game scene and checks that parts held in separate places agree: the animation
 * facade with the parameters of each body's animator, the pickup meshes with the hero and slot
 * names, a hero record with the whole-body model it asks for, and the cameras with their state at
 * the start. Three of the tests share a fixture that starts the scene in its constructor. The
 * whole-model test builds its own world, since its edited records must be registered before the
 * start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerModelSwitcher.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"
#include "game/records/HeroData.h"
#include "support/GameSceneTest.h"

namespace app {
namespace {

// The game scene as the app loads it, one frame in: the runner initialised, the pickups' meshes taken from it.
struct GameScene : support::GameSceneTest {
    GameScene() { Start(); }
    std::vector<std::string> AnimatorWarnings() {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the front, so this picks messages that begin
        // with "Animator", at warning level or above.
        for (const auto& e : world.Log().Entries())
            if (e.level >= eng::LogLevel::Warning && e.message.rfind("Animator", 0) == 0) out.emplace_back(e.message);
        return out;
    }
};

// Nothing is checked call by call. A name the animator lacks shows up as a log warning, so the
// test plays everything on four bodies and reads the log once at the end.
TEST_F(GameScene, EveryAnimationOfTheFacadeNamesAParameterOfEveryBaseModel) {
    game::PlayerAnimation* facade = world.FindObjectOfType<game::PlayerAnimation>();
    ASSERT_NE(facade, nullptr);
    game::PlayerModelSwitcher* models = world.FindObjectOfType<game::PlayerModelSwitcher>();
    ASSERT_NE(models, nullptr);
    const auto playAll = [&] {
        // A failed ASSERT leaves only this lambda, so the test goes on with the next body.
        ASSERT_TRUE(facade->animator) << "the facade drives no animator";
        for (bool on : {true, false}) {
            facade->TriggerLimpAnimation(on);
            facade->TriggerCrawlAnimation(on);
            facade->TriggerIdleAnimation(on);
            facade->TriggerFlyAnimation(on);
            facade->TriggerChargeAnimation(on);
            facade->TriggerDashAnimation(on);
            facade->TriggerFallJumpAnimation(on);
            facade->TriggerUpAnimation(on);
            facade->SetSkating(on);
        }
        facade->TriggerRunAnimation();
        facade->TriggerFightIdleAnimation();
        facade->TriggerDeathAnimation();
        facade->TriggerWinFightAnimation();
        facade->TriggerVictoryAnimation();
        facade->TriggerVerticalJumpAnimation();
        facade->TriggerFallToDeathAnimation();
        facade->TriggerLandingAnimation();
        facade->TriggerTripAnimation();
        facade->TriggerAttackAnimation(1);
        facade->TriggerAttackAnimation(2);
        facade->TriggerKickAnimation();
        facade->TriggerTendrixKickAnimation();
        facade->TriggerOmbraxChargeAnimation();
        facade->TriggerDuskelKickAnimation();
        facade->TriggerRavikKickAnimation();
        facade->TriggerZephrinDashAnimation();
        facade->TriggerGrinzoKickAnimation();
        facade->TriggerPunchingMachine();
        facade->TriggerChargingPunch();
        facade->TriggerThrowPunchMachine();
        facade->TriggerDanceAnimation();
        facade->TriggerFlyUp();
        facade->TriggerRestartPunchingMachine();
        facade->ResetAnimations();
        world.StepFrame(support::kFrame);
    };
    // The run's composite body, then each base model a bonus level switches to.
    playAll();
    models->TriggerFemaleModel();
    playAll();
    models->TriggerZorvakModel();
    playAll();
    models->TriggerMaleModel();
    playAll();
    // Comparing with an empty list makes a failure print the offending messages, which a check on
    // the size would not.
    EXPECT_EQ(AnimatorWarnings(), std::vector<std::string>{});
}

TEST_F(GameScene, ThePickupsFindAMeshForEverySlotOfEveryHero) {
    const game::BodyPartHandler* handler = world.FindObjectOfType<game::BodyPartHandler>();
    ASSERT_NE(handler, nullptr);
    // The order must follow the values of BodyPart, because the slot number is cast to it below:
    // slot 1 has to be the part whose meshes end in "_LArm".
    constexpr const char* kSlots[] = {"Head", "LArm", "RArm", "Torso", "LLeg", "RLeg"};
    for (const auto& hero : game::NamesOf(game::Characters{})) {
        if (hero.value == game::Characters::None) continue;
        for (int slot = 0; slot < 6; ++slot) {
            const auto mesh = handler->RequestMesh(static_cast<game::BodyPart>(slot), hero.value);
            ASSERT_NE(mesh, nullptr) << hero.name << " " << kSlots[slot];
            EXPECT_EQ(mesh->name, std::string(hero.name) + "_" + kSlots[slot]);
        }
    }
    // Bonus heroes are asked only for a mesh, not for its name, and a miss doesn't stop the loop.
    for (const auto& hero : game::NamesOf(game::BonusCharacters{}))
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_NE(handler->RequestMesh(static_cast<game::BodyPart>(slot), hero.value), nullptr) << hero.name;
}

TEST(FullHeroModel, AHeroThatAsksForAWholeModelIsReplacedByItsTemplateWhenComplete) {
    support::GameWorld world;
    // The shipped heroes, the starting hero (the first level's hero) asking for a whole model.
    auto heroes = world.Assets().LoadAll<game::HeroData>("HeroData");
    std::vector<std::shared_ptr<game::HeroData>> edited;
    for (const auto& hero : heroes) {
        // Each record is copied before the edit, so the records handed out by the load stay as
        // they were.
        edited.push_back(std::make_shared<game::HeroData>(*hero));
        if (hero->hero == game::Characters::Tendrix) edited.back()->replaceModelWhenFull = true;
    }
    // This has to come before Start(), so that the scene is built from the edited list.
    world.Assets().Register("HeroData", edited);
    world.Start();

    game::Player* runner = world.FindObjectOfType<game::Player>();
    ASSERT_NE(runner, nullptr);
    runner->ForceHeroTransformation();
    ASSERT_TRUE(runner->refs.modelWhenFull);
    eng::GameObject* model = runner->refs.modelWhenFull.Get();
    EXPECT_EQ(model->name(), "CharactersFull_Tendrix");
    EXPECT_EQ(model->transform()->parent(), runner->transform()->GetChild(0));
    const game::PlayerAnimation* facade = world.FindObjectOfType<game::PlayerAnimation>();
    // The facade has to follow the swap: left on the old body's animator, its calls would move a
    // body that has been replaced.
    EXPECT_EQ(facade->animator.Get(), model->GetComponent<eng::Animator>());
}

TEST_F(GameScene, OnlyTheRunsCameraIsLiveAtTheStart) {
    const game::Cameras* cameras = world.FindObjectOfType<game::Cameras>();
    ASSERT_NE(cameras, nullptr);
    ASSERT_TRUE(cameras->mainCam);
    ASSERT_TRUE(cameras->cameraBlender);
    ASSERT_TRUE(cameras->standardCamera);
    EXPECT_TRUE(cameras->standardCamera->activeSelf());
    // The loop takes addresses so that each reference is checked for being set before it is used.
    // An unset one stops the test here, while an active one is reported by name and the loop goes
    // on.
    for (const auto* view : {&cameras->finishCamera, &cameras->fightCamera, &cameras->failCamera,
                             &cameras->punchingMachineCamera, &cameras->punchingMachineCameraZoom,
                             &cameras->jumpDownCamera, &cameras->jumpUpCamera, &cameras->cameraSpeedEffect,
                             &cameras->cameraBossAgainstWallsCityBuilder, &cameras->bossAgainstWallFocusOnPlayer}) {
        ASSERT_TRUE(*view);
        EXPECT_FALSE((*view)->activeSelf()) << (*view)->name();
    }
}

}  // namespace
}  // namespace app
