/*
 * Covers the Android reminders from scheduling to cancelling, along with the saved flag and the
 * permission request. Schedule registers one channel, queues three repeating messages on it and
 * stores the flag that IsNotificationScheduled later reads. The tests create a world first, as it
 * supplies the clock and the saved values.
 */
#include "meta/notifications/AndroidNotificationHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/app/Notifications.h"
#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"

namespace {

using meta::AbstractNotificationHandler;
using meta::AndroidNotificationHandler;

// Test settings with a chosen start time, because the fire times are worked out from the clock.
eng::WorldSettings At(eng::DateTime start) {
    eng::WorldSettings settings = eng::testing::TestSettings();
    settings.clockStart = start;
    return settings;
}

TEST(AndroidNotificationHandler, ScheduleSendsTheThreeRemindersOnTheChannelAndSavesTheFlag) {
    // A start after 16:40 puts the case of an already past fire time to the test.
    eng::testing::World world(At(eng::DateTime::FromParts(2026, 6, 15, 21, 5)));
    AndroidNotificationHandler handler;
    EXPECT_FALSE(handler.IsNotificationScheduled());
    handler.Schedule();

    ASSERT_EQ(eng::NotificationCenter::Channels().size(), 1u);
    const eng::NotificationChannel& channel = eng::NotificationCenter::Channels()[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_EQ(channel.description, "Generic notifications");

    struct Expected {
        const char* text;
        const char* fireTime;
    };
    // 16:40 of the day it runs, even when that is already past.
    const Expected expected[] = {
        {"All heroes are waiting for you! 😭 Play now.", "2026-06-15T16:40:00"},
        {"Play your favorite super hero now! 🔥", "2026-06-16T16:40:00"},
        {"Heroes, assemble! 🥺 😭", "2026-06-17T16:40:00"},
    };
    const auto& scheduled = eng::NotificationCenter::Scheduled();
    // Ends the test on a wrong size, since the loop below indexes three entries.
    ASSERT_EQ(scheduled.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scheduled[i].channelId, "channel_id");
        EXPECT_EQ(scheduled[i].notification.title, "");
        EXPECT_EQ(scheduled[i].notification.text, expected[i].text);
        EXPECT_EQ(scheduled[i].notification.fireTime.ToIso(), expected[i].fireTime);
        // Three messages one day apart, each repeating after 3 days (259200 s), give one a day:
        // the first returns on 18 June, the day after the third.
        EXPECT_DOUBLE_EQ(scheduled[i].notification.repeatSeconds, 3 * 86400.0);
    }
    EXPECT_EQ(eng::Prefs::GetInt(AbstractNotificationHandler::kIsNotificationScheduledKey), 1);
    // A new handler sees the flag too, so it comes from the store and not from the object.
    EXPECT_TRUE(AndroidNotificationHandler().IsNotificationScheduled());

    handler.Cancel(scheduled[0].id);
    EXPECT_EQ(eng::NotificationCenter::Scheduled().size(), 2u);
    handler.CancelAll();
    EXPECT_TRUE(eng::NotificationCenter::Scheduled().empty());
}

TEST(AndroidNotificationHandler, OnlyAStoredOneReadsAsScheduled) {
    eng::testing::World world;
    const std::string_view key = AbstractNotificationHandler::kIsNotificationScheduledKey;
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string_view::npos);
    AndroidNotificationHandler handler;
    for (const int stored : {0, 2, -1}) {
        eng::Prefs::SetInt(key, stored);
        EXPECT_FALSE(handler.IsNotificationScheduled()) << stored;
    }
    // A string under the key does not count, even if it spells 1.
    eng::Prefs::SetString(key, "1");
    EXPECT_FALSE(handler.IsNotificationScheduled());
    eng::Prefs::SetInt(key, 1);
    EXPECT_TRUE(handler.IsNotificationScheduled());
}

TEST(AndroidNotificationHandler, PermissionIsGrantedAtOnce) {
    eng::testing::World world;
    AndroidNotificationHandler handler;
    EXPECT_TRUE(handler.IsPermissionGranted());
    eng::Task<bool> asked = handler.RequestPermission();
    // Completed without a frame being stepped, so the result can be read at once.
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_TRUE(asked.Result());
}

}  // namespace
