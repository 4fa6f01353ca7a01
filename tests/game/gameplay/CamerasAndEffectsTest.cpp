/*
 * Plays camera shakes, blends, boss views, the white flash, runner effects, footsteps and material
 * overrides, and checks the state they leave in the engine objects. Camera mechanics run on a
 * small hand-built rig, while boss views and the flash need the full game scene. The runner's
 * effects share a fixture with one player, and the footstep and material tests build their own
 * worlds. Timed behaviour is usually checked on both sides of its limit, such as 0.95 s and 1.05 s
 * for an effect of one second, so the frame counts and run lengths belong together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/render/CameraBlender.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/VirtualCamera.h"
#include "eng/testing/TestWorld.h"
#include "game/gameplay/BoosterEffects.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/GroundCracks.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/MaterialOverrides.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerPunchEvent.h"
#include "game/gameplay/TrailEffects.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundResources.h"
#include "sdk/variables/Config.h"
#include "support/GameSceneTest.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

using support::kFrame;

// A rig of two views under a blender: `a` live at first, `b` hidden, both of one priority.
struct Rig {
    eng::testing::World w;
    Cameras* cams = nullptr;
    eng::CameraBlender* blender = nullptr;
    eng::VirtualCamera* a = nullptr;
    eng::VirtualCamera* b = nullptr;

    Rig() {
        // The rig follows each level's boss, so it listens to the level manager.
        w.CreateObject("LevelManager")->AddComponent<LevelManager>();
        cams = w.CreateObject("Cameras")->AddComponent<Cameras>();
        blender = w.CreateObject("Main")->AddComponent<eng::CameraBlender>();
        // A two-second default keeps a blend distinguishable from a cut, which is recorded with a
        // time of 0.
        blender->defaultBlend = {eng::CameraBlendStyle::EaseInOut, 2.0f};
        cams->cameraBlender = blender;
        a = w.CreateObject("A")->AddComponent<eng::VirtualCamera>();
        eng::GameObject* hidden = w.CreateObject("B");
        b = hidden->AddComponent<eng::VirtualCamera>();
        // With equal priorities the blender would have two candidates, so `b` is hidden before the
        // first frame and `a` becomes live in it.
        hidden->SetActive(false);
        w.StepFrame(kFrame);
    }
};

TEST(Cameras, TheFirstShakeToEndStillsTheCamera) {
    Rig r;
    ASSERT_EQ(r.blender->ActiveVirtualCamera(), r.a);
    r.cams->ShakeActiveCamera({.shakeAmplitude = 2, .shakeFrequency = 3, .shakeDuration = 1});
    EXPECT_EQ(r.a->noise.amplitudeGain, 2);
    EXPECT_EQ(r.a->noise.frequencyGain, 3);
    r.w.StepFrames(12, kFrame);  // 0.2 s
    // The second shake starts at 0.2 s and would run to 1.2 s alone. Its gains replace those of
    // the first at once rather than adding to them: 5, not 7.
    r.cams->ShakeCamera(r.a, {.shakeAmplitude = 5, .shakeFrequency = 6, .shakeDuration = 1});
    EXPECT_EQ(r.a->noise.amplitudeGain, 5);
    // 12 + 45 = 57 frames is 0.95 s, and six more make 63 frames, 1.05 s. That is past the first
    // shake's end but before the second's, so gains of 0 can only come from the first one ending.
    r.w.StepFrames(45, kFrame);  // 0.95 s after the first
    EXPECT_EQ(r.a->noise.amplitudeGain, 5);
    EXPECT_EQ(r.a->noise.frequencyGain, 6);
    r.w.StepFrames(6, kFrame);  // 1.05 s: the first ended, cutting the second short
    EXPECT_EQ(r.a->noise.amplitudeGain, 0);
    EXPECT_EQ(r.a->noise.frequencyGain, 0);
    EXPECT_EQ(r.b->noise.amplitudeGain, 0);
    // Without a live camera nothing shakes.
    r.a->gameObject()->SetActive(false);
    // The blender picks its live view during a frame, so it needs one to notice that `a` is hidden
    // and `b` was never shown.
    r.w.StepFrame(kFrame);
    r.cams->ShakeActiveCamera({.shakeAmplitude = 2, .shakeFrequency = 3, .shakeDuration = 1});
    EXPECT_EQ(r.a->noise.amplitudeGain, 0);
}

TEST(Cameras, ASwitchInTheFrameWithoutBlendingCutsAndTheNextBlends) {
    Rig r;
    // Twice in one frame: the time saved is still the designer's.
    r.cams->DisableDefaultBlendForAFrame();
    // By now the blend time is already 0. Saving it again would make 0 the value to restore and
    // every later switch a cut.
    r.cams->DisableDefaultBlendForAFrame();
    EXPECT_EQ(r.blender->defaultBlend.time, 0);
    // The switch has to happen before the next step, because the override lasts for that one
    // frame: the step cuts to `b` and also brings the 2 s back.
    r.b->gameObject()->SetActive(true);
    r.w.StepFrame(kFrame);
    ASSERT_EQ(r.blender->ActiveVirtualCamera(), r.b);
    EXPECT_EQ(r.blender->History().back().time, 0);
    EXPECT_FALSE(r.blender->IsBlending());
    EXPECT_EQ(r.blender->defaultBlend.time, 2.0f);

    // Hiding `b` leaves `a` as the only candidate. This switch comes after the restore, so the
    // history records 2 s and the blend is still under way one frame later.
    r.b->gameObject()->SetActive(false);
    r.w.StepFrame(kFrame);
    EXPECT_EQ(r.blender->ActiveVirtualCamera(), r.a);
    EXPECT_EQ(r.blender->History().back().time, 2.0f);
    EXPECT_TRUE(r.blender->IsBlending());
}

struct CamerasInGame : support::GameSceneTest {};

TEST_F(CamerasInGame, BossCamerasFollowEachLevelsBossAndLetGoOfADestroyedOne) {
    Start();
    Cameras* cams = world.Get<Cameras>();
    Level* level = Levels().LevelInstance.Get();
    ASSERT_TRUE(cams && level);
    // The first levels that end at a boss, loaded as the flow loads them.
    Enemy* boss = level->CurrentLevelEnemy();
    // Tries levels 1 to 19 and stops at the first with a boss, so the test doesn't depend on which
    // level that is. The old level is reset before the index changes, and the frame after the load
    // lets the new level settle before its enemy is read.
    for (int index = 1; index < 20 && !boss; ++index) {
        Levels().ResetLevel();
        Levels().SetCurrentLevelIndex(index);
        Levels().LoadCurrentLevel();
        world.Run(kFrame);
        boss = level->CurrentLevelEnemy();
    }
    ASSERT_NE(boss, nullptr) << "some early level has a boss";
    EXPECT_EQ(cams->Boss(), boss);
    // The ejected, final wall and locked wall views must both follow the boss and look at it;
    // setting just one of the two would leave a view moving with the old target or aimed at it.
    for (const eng::VirtualCamera* view :
         {cams->bossEjectedCamera.Get(), cams->bossFinalWallCamera.Get(), cams->bossAgainstLockedWallCamera.Get()}) {
        EXPECT_EQ(view->Follow(), boss->transform());
        EXPECT_EQ(view->LookAt(), boss->transform());
    }
    // A later level's boss takes over at its load.
    eng::GameObject* next = world.CreateObject("NextBoss");
    auto* nextBoss = next->AddComponent<Enemy>();
    // Setting the level's enemy is paired with a load report, since the cameras take their boss
    // when the level manager announces a load.
    level->SetCurrentLevelEnemy(nextBoss);
    Levels().ReportLevelLoaded();
    EXPECT_EQ(cams->bossEjectedCamera->Follow(), next->transform());
    // No boss: the cameras keep their target.
    level->SetCurrentLevelEnemy(nullptr);
    Levels().ReportLevelLoaded();
    EXPECT_EQ(cams->bossFinalWallCamera->Follow(), next->transform());
    // A null enemy at a load is ignored rather than copied, so the boss from the load before stays
    // the target.
    EXPECT_EQ(cams->Boss(), nextBoss);
    // Destroyed, the boss reads as gone everywhere.
    eng::Objects::Destroy(next);
    // Destruction gets a frame to complete before the handles are read. No load is reported here,
    // so the cameras must lose the target through the handles themselves.
    world.Run(kFrame);
    EXPECT_EQ(cams->Boss(), nullptr);
    EXPECT_EQ(cams->bossAgainstLockedWallCamera->Follow(), nullptr);
    EXPECT_EQ(cams->bossAgainstLockedWallCamera->LookAt(), nullptr);
}

TEST_F(CamerasInGame, TheWhiteFlashShowsForItsDuration) {
    Start();
    Cameras* cams = world.Get<Cameras>();
    UIManager* ui = world.Get<UIManager>();
    GameConfiguration* config = world.Get<GameConfiguration>();
    // A duration set by the test keeps the two checks independent of the configured one: the flash
    // is on at 0.45 s and off at 0.55 s.
    config->whiteFlashDuration = 0.5f;
    cams->TriggerWhiteFlash();
    EXPECT_TRUE(ui->refs.WhiteFlash->activeSelf());
    world.Run(0.45f);
    EXPECT_TRUE(ui->refs.WhiteFlash->activeSelf());
    world.Run(0.1f);
    EXPECT_FALSE(ui->refs.WhiteFlash->activeSelf());
}

// Members initialise in declaration order, and each needs the one before: the runner scene is
// built in `w`, then the boosters and the loop source are looked up in that scene. Reordering them
// would read an unbuilt scene.
struct RunnerEffects : ::testing::Test {
    support::GameWorld w;
    support::RunnerScene r{w};
    BoosterEffects* boosters = r.player->refs.boosters.Get();
    eng::AudioSource* loop = r.sound->sfxLoopSource.Get();
};

TEST_F(RunnerEffects, BoostersCannotComeBackWithinATenthOfASecond) {
    boosters->ActivateBoosters();
    ASSERT_TRUE(boosters->IsActive());
    EXPECT_EQ(boosters->leftBooster->transform()->parent(), boosters->leftLeg->transform());
    EXPECT_EQ(boosters->rightBooster->transform()->position(), boosters->rightLeg->transform()->position());
    EXPECT_TRUE(loop->isPlaying());
    // A plain pointer is kept because the handle on `boosters` is empty after deactivation, while
    // the object itself is still there, hidden, and can be asked for its state.
    eng::GameObject* first = boosters->leftBooster.Get();

    boosters->DeactivateBoosters();
    EXPECT_FALSE(loop->isPlaying());
    w.Run(kFrame);
    EXPECT_FALSE(boosters->IsActive());
    EXPECT_FALSE(first->activeSelf()) << "gone from the legs";
    // Within the lockout: neither boosters nor the loop.
    boosters->ActivateBoosters();
    EXPECT_FALSE(boosters->leftBooster || boosters->rightBooster);
    EXPECT_FALSE(loop->isPlaying());
    // The lockout counts from the deactivation. One frame, about 0.017 s, was too soon; with this
    // 0.1 s about 0.117 s have passed and the next call is accepted.
    w.Run(0.1f);
    boosters->ActivateBoosters();
    EXPECT_TRUE(boosters->IsActive());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(boosters->leftBooster->activeSelf());
    EXPECT_EQ(boosters->leftBooster->transform()->parent(), boosters->leftLeg->transform());
    // A second activation keeps the same boosters and restarts the loop.
    eng::GameObject* kept = boosters->rightBooster.Get();
    boosters->ActivateBoosters();
    EXPECT_EQ(boosters->rightBooster.Get(), kept);
}

TEST_F(RunnerEffects, TheTrailHasTheSameLockoutAndOneCopyAtATime) {
    TrailEffects* trail = r.player->refs.trailEffect.Get();
    trail->ActivateTrail();
    ASSERT_TRUE(trail->IsActive());
    eng::GameObject* made = trail->trailEffect.Get();
    EXPECT_EQ(made->transform()->parent(), trail->transform());
    trail->ActivateTrail();
    EXPECT_EQ(trail->trailEffect.Get(), made);
    trail->DeactivateTrail();
    // Called in the same frame as the deactivation, so no time has passed and the request is
    // refused, leaving the copy hidden.
    trail->ActivateTrail();
    EXPECT_FALSE(trail->IsActive());
    EXPECT_FALSE(made->activeSelf());
    w.Run(0.1f);
    trail->ActivateTrail();
    EXPECT_TRUE(trail->IsActive());
    EXPECT_EQ(trail->trailEffect.Get(), made) << "the hidden copy comes back";
    EXPECT_TRUE(made->activeSelf());
}

TEST_F(RunnerEffects, FootprintsLieUnderTheChosenFootForOneSecond) {
    GroundCracks* cracks = w.Get<GroundCracks>();
    auto* right = w.CreateObject("RightModel")->AddComponent<CrackEvent>();
    auto* altRight = w.CreateObject("AltModel")->AddComponent<CrackEvent>();
    altRight->useAlternativeModel = true;
    // The runner moved and turned: the prints keep the legs' world positions, square and loose.
    r.player->transform()->SetPosition({3, 0, 40});
    r.player->transform()->SetEulerAngles({0, 90, 0});
    // Each case pairs a way to trigger a print with the leg it must appear under. The leg is a
    // pointer to member, so its handle is read from `cracks` when the case runs.
    struct Case {
        const char* name;
        std::function<void()> step;
        eng::Handle<eng::GameObject> GroundCracks::*leg;
    } cases[] = {
        {"left", [&] { cracks->TriggerLeftFootprints(false); }, &GroundCracks::leftLeg},
        {"alt left", [&] { cracks->TriggerLeftFootprints(true); }, &GroundCracks::altLeftLeg},
        {"right event", [&] { right->TriggerRightFootprints(); }, &GroundCracks::rightLeg},
        {"alt right event", [&] { altRight->TriggerRightFootprints(); }, &GroundCracks::altRightLeg},
    };
    std::vector<eng::Vector3> seen;
    for (const Case& c : cases) {
        // Steps and haptics add up over the cases, so each case compares with the counts taken
        // just before its own trigger.
        const int steps = r.player->refs.Footsteps->footstepsPlayed;
        const size_t haptic = w.Haptics().Played().size();
        c.step();
        EXPECT_EQ(r.player->refs.Footsteps->footstepsPlayed, steps + 1) << c.name;
        // The case's name decides the expected haptics: only triggers going through a CrackEvent
        // add one. Renaming a case so that it gains or loses "event" changes what is checked.
        const bool fromEvent = std::string(c.name).find("event") != std::string::npos;
        EXPECT_EQ(w.Haptics().Played().size(), haptic + (fromEvent ? 1 : 0)) << c.name;
        ASSERT_EQ(cracks->LiveFootprints(), 1) << c.name;
        eng::GameObject* print = nullptr;
        for (eng::MeshRenderer* m : w.FindObjectsOfType<eng::MeshRenderer>(false))
            if (m->gameObject()->name() == "Footprint") print = m->gameObject();
        ASSERT_NE(print, nullptr) << c.name;
        const eng::Vector3 leg = ((*cracks).*(c.leg))->transform()->position();
        EXPECT_EQ(print->transform()->position(), leg) << c.name;
        // Having no parent and no rotation shows that the print neither moves with the runner nor
        // takes over the 90 degree turn given above.
        EXPECT_EQ(print->transform()->parent(), nullptr) << c.name;
        EXPECT_EQ(print->transform()->rotation(), eng::Quaternion::Identity()) << c.name;
        seen.push_back(leg);
        // The print is still live at 0.95 s and gone at 1.05 s. Waiting it out also leaves no live
        // print for the next case, which expects exactly one.
        w.Run(0.95f);
        EXPECT_EQ(cracks->LiveFootprints(), 1) << c.name;
        w.Run(0.1f);
        EXPECT_EQ(cracks->LiveFootprints(), 0) << c.name;
        EXPECT_FALSE(print->activeSelf()) << c.name;
    }
    // Four different feet.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
}

TEST_F(RunnerEffects, PunchHapticsFollowThePlayersSetting) {
    HapticManager* haptics = r.haptics;
    auto* punch = w.CreateObject("Model")->AddComponent<PlayerPunchEvent>();
    for (bool on : {true, false}) {
        haptics->hapticOn = on;
        // Presets from the round with haptics on would otherwise still be listed when the round
        // with them off expects none.
        w.Haptics().Clear();
        punch->Punch();
        punch->FinalPunch();
        // The comparison includes order: a punch gives the light impact and the final punch the
        // medium one.
        const std::vector<eng::HapticPreset> expected =
            on ? std::vector{eng::HapticPreset::LightImpact, eng::HapticPreset::MediumImpact}
               : std::vector<eng::HapticPreset>{};
        EXPECT_EQ(w.Haptics().Played(), expected) << on;
    }
}

TEST(Footsteps, ASetPerGaitWithTheNewClipsWhileTheNewSoundsAreOn) {
    for (bool newSfx : {true, false}) {
        SCOPED_TRACE(newSfx ? "new sounds" : "old sounds");
        eng::testing::World w;
        // The flag is reached without going through `w`, so each round writes its own value, and
        // does so before ab->Init() runs.
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("NEW_SFX", newSfx);
        auto* ab = w.CreateObject("ABManager")->AddComponent<ABManager>();
        // The player's sound switch, on.
        w.CreateObject("SoundManager")->AddComponent<SoundManager>();
        auto* table = w.CreateObject("SoundResources")->AddComponent<SoundResources>();
        const auto clip = [](const char* name) { return eng::AudioClip{name, 0.3f}; };
        // The last two columns are the old and the new clip. walk_b and crawl have no new one, so
        // they show the fallback to the old clip while the new sounds are on.
        table->Sounds = {{SoundContext::Gameplay, SoundType::Foot_Walk, clip("walk_a"), clip("walk_a_new")},
                         {SoundContext::Gameplay, SoundType::Foot_Walk, clip("walk_b"), {}},
                         {SoundContext::Gameplay, SoundType::Foot_Crawl, clip("crawl"), {}}};
        auto* feet = w.CreateObject("Runner")->AddComponent<FootstepPlayer>();
        auto* source = w.CreateObject("FootstepSound")->AddComponent<eng::AudioSource>();
        feet->SoundSource = source;
        ab->Init();
        feet->PlayFootstep();
        EXPECT_TRUE(w.Trace().OfKind("sound").empty()) << "no set yet";

        feet->Init(SoundContext::Gameplay, SoundType::Foot_Walk);
        // The volume follows the switch for the whole set, so with new sounds on even walk_b,
        // which falls back to its old clip, plays at 0.2.
        EXPECT_EQ(source->volume, newSfx ? 0.2f : 1.0f);
        std::set<std::string> heard;
        // Forty steps give both walking clips ample chance to be heard, and the set ignores their
        // order and repeats. A clip from the wrong column or from crawl would show up as an extra
        // name.
        for (int i = 0; i < 40; ++i) feet->PlayFootstep();
        for (const auto& r : w.Trace().OfKind("sound")) heard.insert(r["clip"].get<std::string>());
        EXPECT_EQ(heard,
                  (newSfx ? std::set<std::string>{"walk_a_new", "walk_b"} : std::set<std::string>{"walk_a", "walk_b"}));
        // Another gait, then one the table lacks: nothing plays.
        feet->Init(SoundContext::Gameplay, SoundType::Foot_Crawl);
        // Init replaces the earlier set. Had it added to the two walking entries, the size would
        // be 3.
        EXPECT_EQ(feet->soundDatas.size(), 1u);
        // Walking sounds exist, but only under Gameplay, so context and type must both match. The
        // set becomes empty, and a step with an empty set must do nothing; the trace still holds
        // the earlier sounds, hence the comparison with `before`.
        feet->Init(SoundContext::HeroQuillon, SoundType::Foot_Walk);
        const size_t before = w.Trace().OfKind("sound").size();
        feet->PlayFootstep();
        EXPECT_EQ(w.Trace().OfKind("sound").size(), before);
    }
}

TEST(MaterialOverrides, EachRendererOfASharedMaterialKeepsItsOwnColourAndTexture) {
    eng::testing::World w;
    auto shared = std::make_shared<eng::Material>("mat_shared");
    shared->SetColor("_Color", {1, 1, 1, 1});
    auto renderer = [&](const char* name) {
        auto* made = w.CreateObject(name)->AddComponent<eng::MeshRenderer>();
        // Both renderers point to the same material object, so a colour written into the material
        // itself would show on both.
        made->sharedMaterials = {shared};
        return made;
    };
    eng::MeshRenderer* red = renderer("Red");
    eng::MeshRenderer* blue = renderer("Blue");
    auto* redColor = red->gameObject()->AddComponent<OverrideColor>();
    redColor->rendrer = red;
    redColor->color = {1, 0, 0, 1};
    auto* blueColor = blue->gameObject()->AddComponent<OverrideColor>();
    blueColor->rendrer = blue;
    blueColor->color = {0, 0, 1, 1};
    auto* blueTexture = blue->gameObject()->AddComponent<OverrideTexture>();
    blueTexture->rendrer = blue;
    // The override fields are filled in after the components are added, and this frame lets them
    // take effect. The Change calls further down show their result without another frame.
    w.StepFrame(kFrame);
    EXPECT_EQ(red->DrawnColor(), eng::Color(1, 0, 0, 1));
    EXPECT_EQ(blue->DrawnColor(), eng::Color(0, 0, 1, 1));
    // The shared material is still white, so the colours live in each renderer's property block.
    EXPECT_EQ(shared->GetColor("_Color"), eng::Color(1, 1, 1, 1));
    eng::MaterialPropertyBlock block;
    blue->GetPropertyBlock(block);
    EXPECT_FALSE(block.GetTexture("_MainTex")) << "no texture, no override";

    blueTexture->ChangeTexture("tex_stripes");
    redColor->ChangeColor({0, 1, 0, 1});
    // The block was filled before the texture changed, so it is fetched again to see the new
    // state.
    blue->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture("_MainTex"), "tex_stripes");
    EXPECT_EQ(block.GetColor("_Color"), eng::Color(0, 0, 1, 1)) << "the colour stays beside the texture";
    // Red's change to green reaches only its own renderer: blue keeps its colour although both
    // still share the material.
    EXPECT_EQ(red->DrawnColor(), eng::Color(0, 1, 0, 1));
    EXPECT_EQ(blue->DrawnColor(), eng::Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace game
