#include <gtest/gtest.h>

#include "eng/fx/FeedbackPlayer.h"
#include "eng/render/CameraBlender.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/VirtualCamera.h"
#include "eng/testing/TestWorld.h"
#include "eng/trace/Trace.h"

namespace enginetest {
namespace {

// Feedback plays, particle plays, camera switches and haptics are kept for reading back only where the world's
// settings ask for it, so a long run does not grow with them; the trace gets every one either way, and what the
// components do (playing, the live camera) does not depend on it.
TEST(RecordHistory, KeptOnlyWhereTheSettingsAskForItAndTracedEitherWay) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        eng::WorldSettings settings = eng::testing::TestSettings();
        settings.recordHistory = kept;
        eng::testing::World world(settings);
        auto* feedback = world.CreateObject("Feedback")->AddComponent<eng::FeedbackPlayer>();
        feedback->totalDuration = 1.0f;
        auto* particles = world.CreateObject("Particles")->AddComponent<eng::ParticleSystem>();
        auto* blender = world.CreateObject("Main Camera")->AddComponent<eng::CameraBlender>();
        auto* camera = world.CreateObject("standardCamera")->AddComponent<eng::VirtualCamera>();
        for (int i = 0; i < 40; ++i) {  // past the room a kept record starts with
            feedback->PlayFeedbacks();
            feedback->StopFeedbacks();
            particles->Play();
            particles->Stop();
            eng::Haptics::Play(eng::HapticPreset::LightImpact);
        }
        world.StepFrames(1, 0.1f);
        camera->gameObject()->SetActive(false);
        world.StepFrames(1, 0.1f);

        EXPECT_EQ(feedback->History().size(), kept ? 80u : 0u);
        EXPECT_EQ(particles->History().size(), kept ? 80u : 0u);
        EXPECT_EQ(blender->History().size(), kept ? 2u : 0u);
        EXPECT_EQ(world.Haptics().Played().size(), kept ? 40u : 0u);
        EXPECT_EQ(world.Trace().OfKind("feedback").size(), 80u);
        EXPECT_EQ(world.Trace().OfKind("particles").size(), 80u);
        EXPECT_EQ(world.Trace().OfKind("camera").size(), 2u);
        EXPECT_EQ(world.Trace().OfKind("haptic").size(), 40u);
        EXPECT_EQ(feedback->PlayCount(), 40);
        EXPECT_EQ(particles->PlayCount(), 40);
        EXPECT_EQ(blender->ActiveVirtualCamera(), nullptr);
    }
}

}  // namespace
}  // namespace enginetest
