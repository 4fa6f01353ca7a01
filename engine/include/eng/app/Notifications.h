#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Time.h"
#include "eng/task/Task.h"

namespace eng {

/// A channel local notifications are sent on.
struct NotificationChannel {
    std::string id;
    std::string name;
    /// The platform's importance level (3: default).
    int importance = 3;
    std::string description;
};

/// A local notification: what it says and when it fires (local time), repeating after `repeatSeconds` when that
/// is positive.
struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;
    double repeatSeconds = 0;
};

/// A notification the centre holds, with the id it gave it.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

/// The device's local-notification centre of the current world. Headless nothing ever fires: the centre keeps
/// what it was asked (channels, scheduled notifications, cancellations) and traces each ask (kind
/// "notification", service "local").
struct NotificationCenter {
    /// Registers a channel; one of the same id is replaced.
    static void RegisterChannel(const NotificationChannel& channel);
    /// Schedules a notification on a channel; gives its id (from 1, in order).
    static int SendNotification(const LocalNotification& notification, std::string_view channelId);
    /// Cancels one scheduled notification; an unknown id changes nothing.
    static void CancelNotification(int id);
    /// Cancels every scheduled notification.
    static void CancelAllNotifications();
    /// The channels registered so far.
    static const std::vector<NotificationChannel>& Channels();
    /// The notifications scheduled and not cancelled.
    static const std::vector<ScheduledNotification>& Scheduled();
};

/// The device's push-messaging service of the current world. It delivers no token on its own; the platform (a
/// test) hands one in with `DeliverToken`. Topic requests complete on the main thread at the next frame's posted
/// work: true while the internet is reachable, false when it is not. Every ask is traced (kind "notification",
/// service "push"); a token never is, only its length.
struct PushMessaging {
    /// Raised with the device's push token when the service receives one.
    static EventSink<const std::string&>& TokenReceived();
    /// The service receives a token (the platform's side).
    static void DeliverToken(const std::string& token);
    /// Subscribes to a topic ("/topics/" + name); true once subscribed.
    static Task<bool> SubscribeAsync(std::string_view topic);
    /// Unsubscribes from a topic; true once unsubscribed.
    static Task<bool> UnsubscribeAsync(std::string_view topic);
    /// The topics subscribed to, in order of subscription.
    static const std::vector<std::string>& Topics();
};

}  // namespace eng
