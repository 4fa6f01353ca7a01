/*
 * Checks the periodic connection test of ConnectionManager and the popup that it opens while the
 * device is offline. With the remote switch on, the manager waits 5 seconds to initialize and then
 * checks every 30; a check logs its start at once and its result one frame later. An offline
 * result shows the popup, which holds the time scale at 0 and ends the periodic checks until its
 * button is pressed. The tests count those trace lines and compare scene time with the expected
 * moments.
 */
#include "game/meta/ConnectionManager.h"

#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "game/screens/NoConnectionPopup.h"
#include "game/services/ABManager.h"
#include "kit/TimeScale.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::ConnectionManager;
using game::NoConnectionPopup;

// The start delay of 5 seconds plus one full period of 30: the first check comes at 35 seconds,
// not when the manager is initialized.
constexpr double kFirstCheck = 5.0 + 30.0;

// Brings up the scene with or without the switch, remembers the start time, and turns the
// manager's trace lines into counts.
struct ConnectionCheck : support::GameSceneTest {
    // The game scene starts offline, as test worlds do.
    void StartWithSwitch(bool on) {
        // With false the value is left unset, not written as false, so that case tests the
        // default.
        if (on) Remote().Booleans.AddOrSet("CHECK_CONNECTION_POPUP", true);
        Start();
        started = world.Time().time;
    }
    ConnectionManager& Manager() { return *world.Get<ConnectionManager>(); }
    NoConnectionPopup& Popup() { return *world.Get<NoConnectionPopup>(); }
    // While it closes, the popup's object is still active, so the hiding flag has to be checked
    // too.
    bool Shown() { return Popup().gameObject()->activeSelf() && !Popup().isHiding; }
    // Counts checks begun since the world was made. Results below counts the ones finished, which
    // lags by a frame.
    int Checks() const { return world.CountLogs(eng::LogLevel::Trace, "Checking connection."); }
    int Results(const char* name) const {
        return world.CountLogs(eng::LogLevel::Trace, std::string("Connection checked: ") + name);
    }
    eng::ui::Button& Button() { return *Manager().tryAgainButton.Get(); }
    double Since() const { return world.Time().time - started; }

    double started = 0;
};

// A hundred seconds is far past the first check at 35, so a count of 0 means that no checks run
// and not that the test ended too early.
TEST_F(ConnectionCheck, OffTheDefaultNoCheckRunsAndThePopupNeverShows) {
    StartWithSwitch(false);
    world.Run(100);
    EXPECT_EQ(Checks(), 0);
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
    EXPECT_FALSE(Manager().IsInitialized());
    // Before the checks start the button does nothing.
    Manager().OnTryAgainButtonClicked();  // the button of a popup no longer shown
    world.Run(1);
    EXPECT_EQ(Checks(), 0);
}

TEST_F(ConnectionCheck, OfflineThePopupShowsFiveAndThirtySecondsAndAFrameAfterTheSceneStarts) {
    StartWithSwitch(true);
    EXPECT_EQ(Manager().buttonLocalize.Get(), Button().gameObject()->GetComponentInChildren<eng::ui::Localize>(true));
    // Stops a tenth of a second short of the first check: the manager is initialized by now but
    // nothing has been checked.
    world.Run(static_cast<float>(kFirstCheck) - 0.1f);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Checks(), 0);

    ASSERT_TRUE(world.RunUntil([&] { return Checks() == 1; }, 1));
    // The tolerance of one and a half frames allows for the check falling on a frame boundary.
    EXPECT_NEAR(Since(), kFirstCheck, 1.5 * support::kFrame);
    // In the frame of the check there is no result yet, and the popup is still down. Both come
    // with the next frame.
    EXPECT_EQ(Results("NotReachable"), 0);
    EXPECT_FALSE(Shown());
    world.StepFrame(support::kFrame);
    EXPECT_EQ(Results("NotReachable"), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Manager().ConnectionStatus(), "NotReachable");
    EXPECT_FALSE(Manager().IsConnected());
    EXPECT_EQ(Manager().buttonLocalize->term(), "Button_OK");
    EXPECT_EQ(Manager().buttonLocalize->gameObject()->GetComponent<eng::ui::Label>()->text(), "OK");
    // The periodic check has stopped: the game is frozen under the popup and nothing more is checked.
    EXPECT_EQ(eng::Time::TimeScale(), 0);
    world.Run(60);
    EXPECT_EQ(Checks(), 1);
    EXPECT_TRUE(Shown());
}

// The press starts a check at once, the second after the periodic one. Its result closes the popup
// even though the device is still offline, and the periodic checks start again from there.
TEST_F(ConnectionCheck, TheButtonClosesThePopupAfterOneCheckAndItComesBackOnePeriodLater) {
    StartWithSwitch(true);
    ASSERT_TRUE(world.RunUntil([&] { return Shown(); }, 40));

    const double pressed = world.Time().time;
    ASSERT_TRUE(Button().Click());
    EXPECT_EQ(Checks(), 2);
    EXPECT_TRUE(Shown());
    world.StepFrame(support::kFrame);
    EXPECT_EQ(Results("NotReachable"), 2);
    EXPECT_TRUE(Popup().isHiding);
    world.Run(1);
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
    EXPECT_EQ(eng::Time::TimeScale(), 1);

    ASSERT_TRUE(world.RunUntil([&] { return Shown(); }, 40));
    // A full period of 30 seconds follows the pressed check. The two extra frames are for the two
    // results, the pressed one's and the periodic one's, which each arrive a frame after their
    // check.
    EXPECT_NEAR(world.Time().time - pressed, 30 + 2 * support::kFrame, 1.5 * support::kFrame);
}

TEST_F(ConnectionCheck, OnlineTheChecksGoOnAndThePopupStaysHiddenUntilTheDeviceGoesOffline) {
    StartWithSwitch(true);
    world.SetInternetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Checks fall at about 35, 65 and 95 seconds. The last second leaves room for the frame that
    // each result takes.
    world.Run(static_cast<float>(kFirstCheck) + 60 + 1);
    EXPECT_EQ(Checks(), 3);
    EXPECT_EQ(Results("ReachableViaCarrierDataNetwork"), 3);
    EXPECT_TRUE(Manager().IsConnected());
    EXPECT_FALSE(Popup().gameObject()->activeSelf());

    // Pressed while connected (an old popup's button), it only keeps the checks running.
    Manager().OnTryAgainButtonClicked();  // the button of a popup no longer shown
    EXPECT_EQ(Checks(), 3);

    world.SetInternetReachable(false);
    // One period and a second is enough, since the running checks must notice the change at their
    // next turn.
    ASSERT_TRUE(world.RunUntil([&] { return Shown(); }, 31));
    EXPECT_EQ(Results("NotReachable"), 1);
}

TEST_F(ConnectionCheck, TheSwitchTurnedOffEndsTheChecksWithoutAPopup) {
    StartWithSwitch(true);
    world.Run(10);
    ASSERT_TRUE(Manager().IsInitialized());
    // Switched off after the initialization but before the first check at 35 seconds. The manager
    // has to look at the switch again after its wait, or a check would still run.
    game::ABManager::Instance()->checkConnectionPopup = false;
    world.Run(60);
    EXPECT_EQ(Checks(), 0);
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
}

// The start delay runs on game time. With the time scale held at 0 even 60 seconds do not finish
// it, while 10 seconds are enough in a running game.
TEST_F(ConnectionCheck, AFrozenGameDelaysTheChecks) {
    StartWithSwitch(true);
    kit::TimeScale::Hold("Test");
    world.Run(60);
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_EQ(Checks(), 0);
}

// Holds on the time scale are kept by name, and time runs again once none is left. Closing the
// popup gives up its own hold, and the video's hold keeps the scale at 0 until it is released.
TEST_F(ConnectionCheck, ClosingThePopupLeavesAnotherFreezeInPlace) {
    StartWithSwitch(true);
    ASSERT_TRUE(world.RunUntil([&] { return Shown(); }, 40));
    kit::TimeScale::Hold("RewardedVideo");
    ASSERT_TRUE(Button().Click());
    world.Run(1);
    EXPECT_FALSE(kit::TimeScale::IsHeldBy("NoConnectionPopup"));
    EXPECT_EQ(eng::Time::TimeScale(), 0);
    kit::TimeScale::Release("RewardedVideo");
    EXPECT_EQ(eng::Time::TimeScale(), 1);
}

TEST_F(ConnectionCheck, DisablingStopsEverything) {
    StartWithSwitch(true);
    world.Run(10);
    Manager().SetEnabled(false);
    EXPECT_FALSE(Manager().IsInitialized());
    world.Run(60);
    EXPECT_EQ(Checks(), 0);
    // Disabling also takes the handler off the button. Calling the handler directly must start no
    // check either.
    EXPECT_FALSE(Button().onClick.Contains<&ConnectionManager::OnTryAgainButtonClicked>(&Manager()));
    Manager().OnTryAgainButtonClicked();  // the button of a popup no longer shown
    EXPECT_EQ(Checks(), 0);
}

}  // namespace
}  // namespace gametest
