/*
 * Checks the notification manager inside the running game scene: when its set-up completes, when
 * it keeps a handler, and what it logs for push tokens and topics. Set-up waits for the SDK
 * bridge, so the first tests differ in whether the bridge comes up before or after the scene
 * starts. Results are read back from the manager, from the engine's notification and push
 * services, and from the world's log and trace.
 */
#include "game/meta/NotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/app/Notifications.h"
#include "eng/prefs/Prefs.h"
#include "meta/notifications/AndroidNotificationHandler.h"
#include "sdk/bridge/QuorlVantle.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::NotificationManager;

struct Notifications : support::GameSceneTest {
    NotificationManager& Manager() { return *world.Get<NotificationManager>(); }
    // One expected component and one completion call are enough for the bridge to report itself
    // initialised. The assertion returns from this helper alone; a test that calls it would carry
    // on after a failure here.
    static void BridgeUp() {
        sdk::InitializationStatus& status = sdk::QuorlVantle::Bridge().Status();
        status.SetComponentsToInitialize(1);
        status.CompletionCallback()();
        ASSERT_TRUE(sdk::QuorlVantle::Bridge().IsInitialized());
    }
};

TEST_F(Notifications, SetupWaitsForTheBridgeThenMakesTheHandlerAndSchedulesNothing) {
    Start();  // the game manager runs the set-up at start
    world.Run(2);
    EXPECT_FALSE(Manager().IsSetUp());
    EXPECT_EQ(Manager().NotificationHandler(), nullptr);

    BridgeUp();
    world.StepFrame(support::kFrame);
    EXPECT_TRUE(Manager().IsSetUp());
    EXPECT_NE(dynamic_cast<meta::AndroidNotificationHandler*>(Manager().NotificationHandler()), nullptr);
    EXPECT_TRUE(eng::NotificationCenter::Channels().empty());
    EXPECT_TRUE(eng::NotificationCenter::Scheduled().empty());
}

TEST_F(Notifications, SetupAfterTheBridgeIsUpAndAfterAnEarlierScheduleDropsTheHandler) {
    // Written before Start because, with the bridge already up, set-up is over by the time Start
    // returns.
    eng::Prefs::SetInt(meta::AbstractNotificationHandler::kIsNotificationScheduledKey, 1);
    BridgeUp();
    Start();
    EXPECT_TRUE(Manager().IsSetUp());
    EXPECT_EQ(Manager().NotificationHandler(), nullptr);
}

TEST_F(Notifications, ThePushTokenIsStoredAndNeverWrittenToTheLogOrTheTrace) {
    Start();
    const std::string token = "fGx7Tz0qRkW:APA91bF3s9Qm2yXcLp8RvN4uHd7Je1KoWb6ZtYa5";
    std::vector<std::string> heard;
    Manager().FCMTokenChanged.Add([&](const std::string& t) { heard.push_back(t); });

    eng::PushMessaging::DeliverToken(token);
    EXPECT_EQ(Manager().FCMToken(), token);
    EXPECT_EQ(heard, (std::vector<std::string>{token}));
    // The log line gives the token's length and none of its text: 11 characters, a colon and 40
    // more make 52.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Firebase FCM Token: (52 characters)"), 1);
    // Searching for a fragment, not the whole token, also catches a shortened copy that still
    // holds that part.
    for (const eng::LogEntry& entry : world.Log().Entries())
        EXPECT_EQ(entry.message.find("APA91"), std::string::npos) << entry.message;
    for (const auto& record : world.Trace().Captured())
        EXPECT_EQ(record.dump().find("APA91"), std::string::npos) << record.dump();
}

TEST_F(Notifications, TopicsLogTheServicesAnswer) {
    Start();
    // The network has not been made reachable yet, so this attempt fails; the answer is in the log
    // after the next frame.
    Manager().SubscribeToTopic("news");
    world.StepFrame(support::kFrame);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Failed to subscribe to topic news"), 1);

    world.SetInternetReachable(true);
    Manager().SubscribeToTopic("news");
    Manager().UnsubscribeFromTopic("sales");
    world.StepFrame(support::kFrame);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Subscribed to topic news"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Unsubscribed from topic sales"), 1);
    EXPECT_EQ(eng::PushMessaging::Topics(), (std::vector<std::string>{"/topics/news"}));
}

}  // namespace
}  // namespace gametest
