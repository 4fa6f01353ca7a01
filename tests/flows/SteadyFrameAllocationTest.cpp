#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "eng/render/Camera.h"
#include "eng/scene/Transform.h"
#include "eng/testing/AllocationCount.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "game/screens/UIManager.h"
#include "meta/forceinternet/UIForceInternetPopup.h"
#include "meta/runtime/MetaServicesRuntime.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

constexpr int kCountedFrames = 300;

// The game as the app runs it offline on the virtual clock, with no trace written.
class SteadyFrame : public ::testing::Test {
protected:
    SteadyFrame() {
        world_.Trace().SetCapture(false);
        sdk::QuorlSdkRuntime::Install(world_);
        meta::MetaServicesRuntime::Install(world_);
        world_.LoadSceneNow(support::kSplashScene);
    }

    game::EGamePhase Phase() const {
        const auto* flow = world_.FindObjectOfType<game::GameManager>();
        return flow ? flow->GetState() : game::EGamePhase::Init;
    }
    // Frames (with the autopilot looking after each one when asked) until `phase` has lasted a second.
    bool SettleIn(game::EGamePhase phase, bool autopilot) {
        int inPhase = 0;
        for (int frame = 0; frame < 60 * 60 && inPhase < 60; ++frame) {
            Frame(autopilot);
            inPhase = Phase() == phase ? inPhase + 1 : 0;
        }
        return inPhase >= 60;
    }
    void Frame(bool autopilot) {
        world_.StepFrame(support::kFrame);
        if (autopilot) autopilot_.Step(world_);
    }
    // The game thread's allocations over the counted frames; the phase must hold throughout.
    long CountedFrames(game::EGamePhase phase, bool autopilot) {
        long long allocations = 0;
        for (int frame = 0; frame < kCountedFrames; ++frame) {
            const long long before = eng::testing::AllocationCount();
            Frame(autopilot);
            allocations += eng::testing::AllocationCount() - before;
            if (Phase() != phase) {
                ADD_FAILURE() << "the phase ended after " << frame << " counted frames";
                break;
            }
        }
        return static_cast<long>(allocations);
    }

    support::GameWorld world_;
    Autopilot autopilot_;
};

// The counted frames hold rare events too: the SDK's offline request retries in both, and in Gameplay pickups
// (sounds, tweens, armour, haptics), pool spawns and destructions. Once warm, none of them may allocate.
TEST_F(SteadyFrame, MenuIdleAllocatesNothing) {
    ASSERT_TRUE(SettleIn(game::EGamePhase::Menu, false));
    EXPECT_EQ(CountedFrames(game::EGamePhase::Menu, false), 0);
}

TEST_F(SteadyFrame, GameplayWithTheAutopilotAllocatesNothing) {
    ASSERT_TRUE(SettleIn(game::EGamePhase::Gameplay, true));
    EXPECT_EQ(CountedFrames(game::EGamePhase::Gameplay, true), 0);
}

// A save at the second level, offline: the force-internet popup holds the menu from the start. Once the player has
// given up pressing try again, every frame still asks the popup's rules and the autopilot looks at the popup.
TEST_F(SteadyFrame, AMenuHeldByTheForceInternetPopupAllocatesNothing) {
    world_.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 1);
    world_.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world_.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("FORCEINTERNET_ENABLED", true);
    ASSERT_TRUE(SettleIn(game::EGamePhase::Menu, true));
    for (int frame = 0; frame < 20 * 60; ++frame) Frame(true);
    const auto* popup = world_.FindObjectOfType<meta::UIForceInternetPopup>();
    ASSERT_TRUE(popup && popup->IsOpened());
    ASSERT_EQ(world_.Prefs().GetInt(meta::UIForceInternetPopup::kTryAgainCountKey), Autopilot::kTryAgainPresses);
    EXPECT_EQ(CountedFrames(game::EGamePhase::Menu, true), 0);
}

// The popup closed with its rules read every frame: the timer rule alone, its period not yet reached.
TEST_F(SteadyFrame, AMenuUnderTheForceInternetTimerRuleAllocatesNothing) {
    world_.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 1);
    world_.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world_.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    Orbane::PexoDatabase& remote = Orbane::Config::PexoDatabase();
    remote.Booleans.AddOrSet("FORCEINTERNET_ENABLED", true);
    remote.Booleans.AddOrSet("FORCEINTERNET_SHOW_AT_LAUNCH", false);
    remote.Strings.AddOrSet("FORCEINTERNET_CHECK_MODE", "timer");
    remote.Ints.AddOrSet("FORCEINTERNET_CHECK_TIMER", 3600);
    ASSERT_TRUE(SettleIn(game::EGamePhase::Menu, false));
    // The day's reward claims itself about a second into this second menu: a one-off payment, over before counting.
    for (int frame = 0; frame < 60; ++frame) Frame(false);
    const auto* popup = world_.FindObjectOfType<meta::UIForceInternetPopup>();
    ASSERT_TRUE(popup && popup->CanShowGlobal() && !popup->IsOpened());
    EXPECT_EQ(CountedFrames(game::EGamePhase::Menu, false), 0);
}

// The idle room open at the third level: every frame its spend buttons follow their items through the room's
// camera, and every second the gauge and the buttons are refreshed from the clock and the room currency.
TEST_F(SteadyFrame, AnOpenIdleRoomAllocatesNothing) {
    world_.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, 2);
    world_.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
    world_.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("IDLE_BOX", true);
    ASSERT_TRUE(SettleIn(game::EGamePhase::Menu, false));
    // The day's reward claims itself about a second into the menu: a one-off payment, over before counting.
    for (int frame = 0; frame < 120; ++frame) Frame(false);
    game::UIManager::Instance()->OpenIdleBox();
    auto* room = world_.FindObjectOfType<game::IdleRoomWithAnimations>();
    ASSERT_TRUE(room && room->camera.Get());
    // Past the SDK's next offline retry, which allocates (as in every idle offline menu), so the window holds none.
    for (int frame = 0; frame < 300; ++frame) Frame(false);
    eng::Transform* camera = room->camera.Get()->transform();
    long long allocations = 0;
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        // The room's camera drifts, so every frame moves every button.
        camera->SetPosition(camera->position() + eng::Vector3{0.01f, 0, 0});
        const long long before = eng::testing::AllocationCount();
        Frame(false);
        allocations += eng::testing::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace app
