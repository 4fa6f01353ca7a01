#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/render/Camera.h"
#include "eng/render/CameraBlender.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/MixingCamera.h"
#include "eng/render/ParticleSystem.h"
#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

constexpr float kFrame = 0.1f;

class RenderTest : public ::testing::Test {
protected:
    // Between cameras of equal priority the one enabled last wins, so the order of these calls
    // decides which camera the blender picks.
    eng::VirtualCamera* MakeCamera(const std::string& name, int priority) {
        auto* camera = world.CreateObject(name)->AddComponent<eng::VirtualCamera>();
        camera->priority = priority;
        return camera;
    }
    eng::testing::World world;
};

// Five switches happen over eight frames: to finish in 1, fight in 2, standard in 5, fight in 6
// and standard in 8. Frame 7 passes with the blender disabled and adds none. The checks at the end
// index into this order, so a switch added in the middle shifts the numbers they use.
TEST_F(RenderTest, TheBlenderMakesTheHighestPriorityNewestCameraLiveAndBlendsToIt) {
    auto* blender = world.CreateObject("Main Camera")->AddComponent<eng::CameraBlender>();
    blender->defaultBlend = {eng::CameraBlendStyle::EaseInOut, 0.5f};
    eng::VirtualCamera* standard = MakeCamera("standardCamera", 10);
    eng::VirtualCamera* fight = MakeCamera("fightCamera", 10);
    eng::VirtualCamera* finish = MakeCamera("finishCamera", 20);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(blender->ActiveVirtualCamera(), finish);  // the first camera is cut to
    EXPECT_FALSE(blender->IsBlending());

    finish->gameObject()->SetActive(false);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(blender->ActiveVirtualCamera(), fight);  // equal priorities: the one enabled last
    EXPECT_TRUE(blender->IsBlending());
    EXPECT_EQ(blender->BlendFrom(), finish);
    world.StepFrames(2, kFrame);
    // The frame of the switch counts as progress 0. The two frames after it add 0.2 s of a 0.5 s
    // blend, so 0.2 / 0.5 = 0.4: progress is the plain share of time, without the easing curve.
    EXPECT_NEAR(blender->BlendProgress(), 0.4f, 1e-4f);

    standard->gameObject()->SetActive(false);
    standard->gameObject()->SetActive(true);  // shown again: now the newest
    world.StepFrames(1, kFrame);
    EXPECT_EQ(blender->ActiveVirtualCamera(), standard);

    // A blend time of 0 for the frame of a switch cuts (the game's one-frame blend suspension).
    blender->defaultBlend.time = 0;
    // Priority outranks age: standard is the newer camera but stands at 10.
    fight->priority = 30;
    world.StepFrames(1, kFrame);
    blender->defaultBlend.time = 0.5f;
    EXPECT_EQ(blender->ActiveVirtualCamera(), fight);
    EXPECT_FALSE(blender->IsBlending());

    // A disabled blender follows nothing; enabled again it cuts to what is live.
    blender->SetEnabled(false);
    // With finish hidden and fight disabled, only standard is left to go live, yet the blender
    // must go on reporting fight until it is enabled again.
    fight->SetEnabled(false);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(blender->ActiveVirtualCamera(), fight);
    blender->SetEnabled(true);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(blender->ActiveVirtualCamera(), standard);
    EXPECT_FALSE(blender->IsBlending());

    const auto switches = world.Trace().OfKind("camera");
    // These sizes are asserted, not just expected, because the lines below index both lists with
    // the same numbers.
    ASSERT_EQ(switches.size(), blender->History().size());
    ASSERT_EQ(switches.size(), 5u);
    EXPECT_EQ(switches[1]["from"], "finishCamera");
    EXPECT_EQ(switches[1]["to"], "fightCamera");
    EXPECT_EQ(switches[1]["style"], "EaseInOut");
    EXPECT_EQ(switches[1]["blend"], 0.5);
    EXPECT_EQ(switches[3]["blend"], 0.0);  // a cut
    // The blend time is the camera's own field: the record keeps the time of the frame it was traced in.
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_EQ(switches[i]["frame"], blender->History()[i].frame);
        EXPECT_NEAR(switches[i]["time"].get<double>(), 0.1 * blender->History()[i].frame, 1e-5);
    }
    // The blender's style was still EaseInOut in that frame; only its time was 0. A blend of no
    // length is recorded as a cut.
    EXPECT_EQ(switches[3]["style"], "Cut");
    EXPECT_EQ(switches[4]["from"], "");  // re-enabled: from no camera
    EXPECT_EQ(switches[4]["to"], "standardCamera");
}

// The blender keeps its list of cameras between frames: each change below, made after it listed them, must
// give the camera a fresh lookup of the active ones would, in the same frame and the next.
TEST(RenderBlenderTest, TheKeptCameraListFollowsCamerasMadeDestroyedAndHidden) {
    using Cameras = std::pair<eng::VirtualCamera*, eng::VirtualCamera*>;  // the high one, the low one
    const auto make = [](eng::World& w, const std::string& name, int priority) {
        auto* camera = w.CreateObject(name)->AddComponent<eng::VirtualCamera>();
        camera->priority = priority;
        return camera;
    };
    struct Case {
        const char* name;
        std::function<void(eng::World&, Cameras)> change;
        const char* live;  // the live camera's object, "" for none
    };
    const Case cases[] = {
        {"a higher camera made", [&](eng::World& w, Cameras) { make(w, "new", 50); }, "new"},
        {"the live one destroyed at once", [](eng::World& w, Cameras c) { w.DestroyImmediate(c.first); }, "low"},
        {"the live one's object destroyed at once",
         [](eng::World& w, Cameras c) { w.DestroyImmediate(c.first->gameObject()); }, "low"},
        {"the live one's parent hidden",
         [](eng::World& w, Cameras c) {
             eng::GameObject* parent = w.CreateObject("parent");
             c.first->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         "low"},
        {"every camera hidden, then a new low one",
         [&](eng::World& w, Cameras c) {
             c.first->gameObject()->SetActive(false);
             c.second->SetEnabled(false);
             make(w, "newLow", 1);
         },
         "newLow"},
        {"every camera hidden",
         [](eng::World&, Cameras c) { c.first->gameObject()->SetActive(false), c.second->SetEnabled(false); }, ""},
        {"a hidden camera of equal priority shown again is the newest",
         [](eng::World&, Cameras c) {
             c.second->priority = c.first->priority;
             c.second->gameObject()->SetActive(false);
             c.second->gameObject()->SetActive(true);
         },
         "low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World world;
        auto* blender = world.CreateObject("Main Camera")->AddComponent<eng::CameraBlender>();
        const Cameras cameras{make(world, "high", 20), make(world, "low", 10)};
        world.StepFrames(2, kFrame);
        ASSERT_EQ(blender->ActiveVirtualCamera(), cameras.first);
        c.change(world, cameras);
        for (int frame = 0; frame < 2; ++frame) {
            if (frame == 0)
                blender->Refresh();  // in the frame of the change
            else
                world.StepFrames(1, kFrame);
            const eng::VirtualCamera* live = blender->ActiveVirtualCamera();
            EXPECT_EQ(live ? live->gameObject()->name() : std::string(), c.live) << "frame " << frame;
        }
    }
}

TEST_F(RenderTest, CamerasHoldTargetsNoiseAndMixWeights) {
    auto* mix = world.CreateObject("bossEjectMixCamera")->AddComponent<eng::MixingCamera>();
    mix->SetWeight(0, 1);
    mix->SetWeight(1, 0.25f);
    mix->SetWeight(9, 5);  // out of range: ignored
    EXPECT_EQ(mix->GetWeight(1), 0.25f);
    EXPECT_EQ(mix->GetWeight(9), 0.0f);
    eng::GameObject* boss = world.CreateObject("Boss");
    // Both targets are the same object, so its one removal has to clear both.
    mix->SetFollow(boss->transform());
    mix->SetLookAt(boss->transform());
    mix->noise = {2.0f, 3.0f};
    EXPECT_EQ(mix->Follow(), boss->transform());
    world.DestroyImmediate(boss);
    EXPECT_EQ(mix->Follow(), nullptr);  // a destroyed target reads as none
    EXPECT_EQ(mix->LookAt(), nullptr);
}

TEST_F(RenderTest, RenderersShareMaterialsUntilTheyTakeTheirOwnAndPropertyBlocksOverride) {
    auto shared = std::make_shared<eng::Material>("Wall");
    shared->SetColor(eng::Color::Red());
    auto* a = world.CreateObject("A")->AddComponent<eng::MeshRenderer>();
    auto* b = world.CreateObject("B")->AddComponent<eng::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    eng::MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    block.SetColor("_Color", eng::Color::Blue());
    a->SetPropertyBlock(block);
    // The block's colour wins over the material's, but for this renderer alone: b draws the same
    // material and stays red.
    EXPECT_EQ(a->DrawnColor(), eng::Color::Blue());
    EXPECT_EQ(b->DrawnColor(), eng::Color::Red());
    EXPECT_EQ(shared->color(), eng::Color::Red());  // the shared material is never touched by a block

    // The renderer's own material is a copy made the first time it is asked for.
    std::shared_ptr<eng::Material> own = b->material();
    own->SetMainTextureOffset({0.25f, 0});
    // From here on b draws `own`. Asking again gives the same copy, and the shared-material getter
    // returns it too, so b is cut off from `shared` while a still uses it.
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Wall (Instance)");
    EXPECT_EQ(b->material(), own);
    EXPECT_EQ(shared->mainTextureOffset(), (eng::Vector2{0, 0}));
    EXPECT_EQ(b->sharedMaterial()->mainTextureOffset(), (eng::Vector2{0.25f, 0}));
    EXPECT_EQ(a->sharedMaterial(), shared);
    // A float that was never set reads as 0 instead of failing.
    EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.0f);
    EXPECT_FALSE(shared->HasProperty("_MainTex"));
}

// Which slots hold the renderer's own copy follows every way of setting them: a slot given with `SetMaterial` or
// `SetMaterials` is its own, one set shared again is copied anew when asked for, and slots added straight to
// the list are shared.
TEST_F(RenderTest, RenderersCopyOnlyTheSlotsThatAreNotTheirOwn) {
    auto wall = std::make_shared<eng::Material>("Wall");
    auto roof = std::make_shared<eng::Material>("Roof");
    auto* listed = world.CreateObject("Listed")->AddComponent<eng::MeshRenderer>();
    listed->sharedMaterials = {wall, roof};
    const auto copies = listed->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name, "Wall (Instance)");
    EXPECT_EQ(copies[1]->name, "Roof (Instance)");
    EXPECT_EQ(listed->materials(), copies);  // copied once
    listed->SetSharedMaterial(wall);
    EXPECT_EQ(listed->sharedMaterial(), wall);
    const auto again = listed->materials();
    EXPECT_NE(again[0], wall);
    EXPECT_NE(again[0], copies[0]);
    EXPECT_EQ(again[1], copies[1]);

    auto* given = world.CreateObject("Given")->AddComponent<eng::MeshRenderer>();
    given->SetSharedMaterial(wall);
    given->SetMaterial(roof);
    EXPECT_EQ(given->material(), roof);  // its own already: no copy
    given->SetSharedMaterial(wall);
    ASSERT_NE(given->material(), nullptr);
    EXPECT_EQ(given->material()->name, "Wall (Instance)");
    EXPECT_EQ(wall->name, "Wall");

    auto* all = world.CreateObject("All")->AddComponent<eng::MeshRenderer>();
    all->SetMaterials({wall, roof});
    EXPECT_EQ(all->materials(), (std::vector<std::shared_ptr<eng::Material>>{wall, roof}));
    all->sharedMaterials.push_back(roof);
    const auto grown = all->materials();
    EXPECT_EQ(grown[1], roof);
    EXPECT_EQ(grown[2]->name, "Roof (Instance)");

    auto* fresh = world.CreateObject("Fresh")->AddComponent<eng::MeshRenderer>();
    EXPECT_EQ(fresh->material(), nullptr);
    EXPECT_TRUE(fresh->materials().empty());
    fresh->SetSharedMaterial(roof);
    EXPECT_EQ(fresh->sharedMaterial(), roof);
    EXPECT_EQ(fresh->material()->name, "Roof (Instance)");
}

TEST_F(RenderTest, ParticleSystemsPlayWithTheirChildrenAndEndAfterTheirDuration) {
    eng::GameObject* root = world.CreateObject("BreakFx");
    auto* system = root->AddComponent<eng::ParticleSystem>();
    system->loop = false;
    system->duration = 0.5f;
    eng::GameObject* child = world.CreateObject("Sparks", root->transform());
    auto* sparks = child->AddComponent<eng::ParticleSystem>();
    eng::GameObject* hidden = world.CreateObject("Smoke", root->transform());
    auto* smoke = hidden->AddComponent<eng::ParticleSystem>();
    // Hidden before Play, so playing the root passes it by; that is also why only two plays are
    // recorded below.
    hidden->SetActive(false);

    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(smoke->isPlaying());
    // Six frames of 0.1 s carry the root past its 0.5 s.
    world.StepSeconds(0.6, kFrame);
    EXPECT_FALSE(system->isPlaying());  // no loop: done after its duration
    EXPECT_TRUE(sparks->isPlaying());   // loops until stopped
    // The root has already ended, but stopping it must still reach the children that play on.
    // Neither its own ending nor this call on it adds a record for the root.
    system->Stop();
    EXPECT_FALSE(sparks->isPlaying());
    const auto records = world.Trace().OfKind("particles");
    ASSERT_EQ(records.size(), 3u);  // two plays, and the one stop of a system still playing
    EXPECT_EQ(records[2]["object"], "Sparks");
    EXPECT_EQ(records[2]["op"], "stop");
}

struct ProjectionCase {
    eng::Vector3 screen;  // pixels and depth
};

TEST_F(RenderTest, CameraProjectionRoundTripsBetweenScreenAndWorld) {
    auto* camera = world.CreateObject("mainCam")->AddComponent<eng::Camera>();
    camera->transform()->SetPosition({0, 5, -10});
    // The camera is moved and turned so that a projection that ignored its transform would miss
    // the straight-ahead check at the end.
    camera->transform()->SetRotation(eng::Quaternion::Euler(20, 30, 0));
    // The centre, two opposite corners and an inner point of a 1080 by 1920 screen, at depths from
    // 1 to 50.
    const ProjectionCase cases[] = {{{540, 960, 10}}, {{0, 0, 1}}, {{1080, 1920, 50}}, {{100, 1500, 3}}};
    for (const ProjectionCase& c : cases) {
        const eng::Vector3 world_ = camera->ScreenToWorldPoint(c.screen);
        const eng::Vector3 back = camera->WorldToScreenPoint(world_);
        EXPECT_NEAR(back.x, c.screen.x, 0.05f);
        EXPECT_NEAR(back.y, c.screen.y, 0.05f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-3f);
        const eng::Ray ray = camera->ScreenPointToRay(c.screen);
        // Measuring from the ray's own origin makes this hold wherever along the line the ray
        // starts.
        EXPECT_NEAR(eng::Vector3::Angle(ray.direction, world_ - ray.origin), 0.0f, 0.05f);
    }
    // The screen's centre lies straight ahead.
    const eng::Vector3 ahead = camera->ScreenToWorldPoint({540, 960, 10});
    // Depth runs along the camera's forward axis, so depth 10 at the centre is ten units ahead of
    // its position.
    EXPECT_NEAR(eng::Vector3::Distance(ahead, camera->transform()->position() + camera->transform()->forward() * 10),
                0.0f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
