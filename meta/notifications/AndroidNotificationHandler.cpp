/*
 * Hands the fixed reminder table to the device's notification centre and then records in the saved
 * flag that this was done.
 */
#include "meta/notifications/AndroidNotificationHandler.h"

#include <string>

#include "eng/app/Notifications.h"

namespace meta {

void AndroidNotificationHandler::Schedule() {
    // Android 8 and later drop a notification whose channel does not exist, so the channel comes
    // first.
    eng::NotificationCenter::RegisterChannel(
        {std::string(kChannelId), std::string(kChannelName), kChannelImportance, std::string(kChannelDescription)});
    // Midnight plus 60000 seconds, which is 16:40. The offsets of 0, 24 and 48 hours with a
    // 72-hour repeat then give one reminder a day.
    const eng::DateTime first = eng::Clock::Now().Date().AddSeconds(kFirstHour * 3600.0 + kFirstMinute * 60.0);
    for (const NotificationRecord& record : kNotifications) {
        eng::LocalNotification notification;
        notification.text = std::string(record.text);
        notification.fireTime = first.AddSeconds(record.hoursAfterFirst * 3600.0);
        notification.repeatSeconds = kRepeatSeconds;
        eng::NotificationCenter::SendNotification(notification, kChannelId);
    }
    SetIsNotificationScheduled(true);
}

eng::Task<bool> AndroidNotificationHandler::RequestPermission() { return eng::Task<bool>::FromResult(true); }

void AndroidNotificationHandler::Cancel(int id) { eng::NotificationCenter::CancelNotification(id); }

void AndroidNotificationHandler::CancelAll() { eng::NotificationCenter::CancelAllNotifications(); }

}  // namespace meta
