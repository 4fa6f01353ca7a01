/*
 * Checks reachability, local notifications and push messaging, which are reached through static
 * functions, so each test builds its own World before it calls them. The tests compare what a
 * service keeps, such as channels, scheduled notifications and topics, and two of them also read
 * the "notification" records in the world's trace. Push subscriptions answer through tasks, so a
 * frame has to be stepped between the request and the reading of its result.
 */
#include "eng/app/Notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace {

TEST(Reachability, NamesAreThePlatformsAndOfflineIsNotReachable) {
    eng::testing::World world;  // test worlds are offline, as a run with --offline
    EXPECT_EQ(eng::ToString(eng::Application::internetReachability()), "NotReachable");
    world.SetInternetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(eng::ToString(eng::Application::internetReachability()), "ReachableViaCarrierDataNetwork");
    // The plain on switch picks the local area network and replaces the carrier state set above.
    world.SetInternetReachable(true);
    EXPECT_EQ(eng::ToString(eng::Application::internetReachability()), "ReachableViaLocalAreaNetwork");
}

TEST(NotificationCenter, KeepsAndTracesWhatItIsAsked) {
    eng::testing::World world;
    eng::NotificationCenter::RegisterChannel({"channel_id", "Old", 2, "old"});
    // The id is the same as above, so this replaces the first channel instead of adding one. Both
    // calls are still traced.
    eng::NotificationCenter::RegisterChannel({"channel_id", "Default Channel", 3, "Generic notifications"});
    ASSERT_EQ(eng::NotificationCenter::Channels().size(), 1u);
    EXPECT_EQ(eng::NotificationCenter::Channels()[0].name, "Default Channel");

    const eng::DateTime at = eng::DateTime::FromParts(2026, 6, 15, 16, 40);
    // Ids start at 1 in a new world and go up by one with each send.
    const int first = eng::NotificationCenter::SendNotification({"", "one", at, 60}, "channel_id");
    const int second = eng::NotificationCenter::SendNotification({"", "two", at, 0}, "channel_id");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    eng::NotificationCenter::CancelNotification(first);
    // No notification has the id 99, so the schedule stays as it is. The request is traced all the
    // same, which is why the list below holds "cancel" twice.
    eng::NotificationCenter::CancelNotification(99);
    ASSERT_EQ(eng::NotificationCenter::Scheduled().size(), 1u);
    EXPECT_EQ(eng::NotificationCenter::Scheduled()[0].notification.text, "two");
    eng::NotificationCenter::CancelAllNotifications();
    EXPECT_TRUE(eng::NotificationCenter::Scheduled().empty());

    std::vector<std::string> ops;
    for (const auto& record : world.Trace().OfKind("notification")) {
        EXPECT_EQ(record["service"], "local");
        ops.push_back(record["op"].get<std::string>());
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"channel", "channel", "send", "send", "cancel", "cancel", "cancelAll"}));
    const auto sends = world.Trace().OfKind("notification");
    // Records stand in call order: two channels come first, so index 2 is the first send. Its
    // record stays although that notification was cancelled.
    EXPECT_EQ(sends[2]["fireTime"], "2026-06-15T16:40:00");
    EXPECT_EQ(sends[2]["repeatSeconds"], 60);
}

TEST(PushMessaging, TopicsAnswerOnTheNextFrameAndFailOffline) {
    eng::testing::World world;
    eng::Task<bool> offline = eng::PushMessaging::SubscribeAsync("/topics/news");
    // Even a request that will fail stays pending until the frame is stepped; callers can't count
    // on an immediate false.
    EXPECT_FALSE(offline.IsCompleted());
    world.StepFrame(1.0f / 60);
    ASSERT_TRUE(offline.IsCompleted());
    EXPECT_FALSE(offline.Result());
    EXPECT_TRUE(eng::PushMessaging::Topics().empty());

    world.SetInternetReachable(true);
    eng::Task<bool> subscribed = eng::PushMessaging::SubscribeAsync("/topics/news");
    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(subscribed.Result());
    EXPECT_EQ(eng::PushMessaging::Topics(), (std::vector<std::string>{"/topics/news"}));
    eng::Task<bool> unsubscribed = eng::PushMessaging::UnsubscribeAsync("/topics/news");
    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(unsubscribed.Result());
    EXPECT_TRUE(eng::PushMessaging::Topics().empty());
}

TEST(PushMessaging, ATokenReachesItsListenersAndOnlyItsLengthIsTraced) {
    eng::testing::World world;
    const std::string token = "dQw4w9WgXcQ:APA91bHun4MxP5egoKMwt2KZFBaFUH-1RYqx";
    std::string heard;
    eng::PushMessaging::TokenReceived().Add([&](const std::string& t) { heard = t; });
    eng::PushMessaging::DeliverToken(token);
    EXPECT_EQ(heard, token);
    const auto records = world.Trace().OfKind("notification");
    // Adding the listener leaves no record; the delivery leaves one.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["op"], "token");
    EXPECT_EQ(records[0]["length"], token.size());
    // Searching the dump of the whole record catches a piece of the token in any field, not just
    // in those named above.
    EXPECT_EQ(records[0].dump().find("APA91"), std::string::npos);
}

}  // namespace
