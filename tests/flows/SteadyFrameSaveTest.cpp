#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/AllocationCount.h"
#include "eng/testing/TestWorld.h"
#include "game/economy/AchievementManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "meta/runtime/MetaServicesRuntime.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The second level played offline over a save folder on disk, the writer waited for between frames as the play
// loop waits: the missions count the pickups and save them every second through the writer.
class SteadyFrameSave : public ::testing::Test {
protected:
    static eng::WorldSettings Settings(const eng::testing::TempDir& dir) {
        eng::WorldSettings settings = eng::testing::TestSettings();
        settings.saveDir = dir.path();
        return settings;
    }
    SteadyFrameSave() {
        world_.Trace().SetCapture(false);
        sdk::QuorlSdkRuntime::Install(world_);
        meta::MetaServicesRuntime::Install(world_);
        world_.LoadSceneNow(support::kSplashScene);
        world_.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 1);
        world_.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
        world_.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("FORCEINTERNET_ENABLED", false);
    }
    game::EGamePhase Phase() const {
        const auto* flow = world_.FindObjectOfType<game::GameManager>();
        return flow ? flow->GetState() : game::EGamePhase::Init;
    }
    void Frame() {
        world_.StepFrame(support::kFrame);
        autopilot_.Step(world_);
    }
    void WaitForTheWriter() {
        world_.Prefs().WaitForSaves();
        world_.Writer().WaitFor("");
    }

    eng::testing::TempDir dir_;
    support::GameWorld world_{Settings(dir_)};
    Autopilot autopilot_;
};

// Saving the missions' progress every second costs a steady frame no allocation on the game thread.
// The SDK's offline live-ops request gives up once, some seconds after the start, before the window.
TEST_F(SteadyFrameSave, GameplayThatSavesMissionProgressAllocatesNothing) {
    int inPhase = 0;
    int configured = 0;
    for (int frame = 0; frame < 60 * 60 && (inPhase < 120 || configured < 60); ++frame) {
        Frame();
        WaitForTheWriter();
        inPhase = Phase() == game::EGamePhase::Gameplay ? inPhase + 1 : 0;
        configured = Orbane::Config::Initialized() ? configured + 1 : 0;
    }
    ASSERT_GE(inPhase, 120);
    ASSERT_GE(configured, 60);
    const auto* missions = game::AchievementManager::Instance();
    const auto progress = [missions] {
        float sum = 0;
        for (const game::AchievementState& state : missions->States) sum += state.Progress;
        return sum;
    };
    const float progressBefore = progress();
    const uint64_t writesBefore = world_.Writer().Done().written;

    long long allocations = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const long long before = eng::testing::AllocationCount();
        Frame();
        allocations += eng::testing::AllocationCount() - before;
        WaitForTheWriter();
        if (Phase() != game::EGamePhase::Gameplay) {
            ADD_FAILURE() << "the phase ended after " << frame << " counted frames";
            break;
        }
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(progress(), progressBefore) << "the missions counted nothing: the frames did not show a save";
    EXPECT_GE(world_.Writer().Done().written - writesBefore, 2u);
}

}  // namespace
}  // namespace app
