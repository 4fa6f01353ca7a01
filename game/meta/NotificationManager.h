#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "kit/SceneSingleton.h"
#include "meta/notifications/AbstractNotificationHandler.h"

namespace game {

/// Local and push notifications: the local-notification handler is made once the SDK bridge is up, and the
/// push token and topics go through the device's push-messaging service.
class NotificationManager : public kit::SceneSingleton<NotificationManager> {
public:
    /// Starts waiting, frame by frame, for the SDK bridge, then makes the local-notification handler (dropped at
    /// once when the notifications were scheduled on an earlier run); returns at once.
    void Setup();
    /// Whether the bridge was found ready and the set-up ran.
    bool IsSetUp() const { return setUp_; }
    /// The local-notification handler, or nullptr (before the set-up, or when already scheduled).
    meta::AbstractNotificationHandler* NotificationHandler() const { return notificationHandler_.get(); }

    /// The push token received last (empty before one came).
    const std::string& FCMToken() const { return fcmToken_; }
    /// Stores the token and raises `FCMTokenChanged`.
    void SetFCMToken(std::string token);
    /// The push service's token callback: logs that a token came (its length, never the token) and stores it.
    void FirebaseMessagingOnTokenReceived(const std::string& token);

    /// Subscribes to the push topic "/topics/" + name; the outcome is logged when the service answers.
    void SubscribeToTopic(std::string_view topicName);
    /// Unsubscribes from the push topic "/topics/" + name; the outcome is logged when the service answers.
    void UnsubscribeFromTopic(std::string_view topicName);

    /// Raised with the push token when it is set.
    eng::Event<NotificationManager, const std::string&> FCMTokenChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Coroutine WaitForBridge();

    std::unique_ptr<meta::AbstractNotificationHandler> notificationHandler_;
    std::string fcmToken_;
    bool setUp_ = false;
};

}  // namespace game
