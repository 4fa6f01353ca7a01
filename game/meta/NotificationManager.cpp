#include "game/meta/NotificationManager.h"

#include <utility>

#include "eng/app/Notifications.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/task/Task.h"
#include "meta/notifications/AndroidNotificationHandler.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

namespace {

// Only the log is written: the manager may be gone by the time the service answers.
void LogTopicResult(const eng::Task<bool>& request, std::string topicName, const char* done, const char* failed) {
    // The lambda owns its copy of the name, but keeps `done` and `failed` as bare pointers, so
    // callers must pass texts that outlive the request, such as literals.
    request.OnCompleted([request, topicName = std::move(topicName), done, failed] {
        // The fault test comes first, so `Result` is not read from a faulted request.
        const bool ok = !request.IsFaulted() && request.Result();
        if (ok)
            eng::Debug::Log(eng::Format(done, topicName));
        else
            eng::Debug::LogError(eng::Format(failed, topicName));
    });
}

}  // namespace

void NotificationManager::OnEnable() {
    eng::PushMessaging::TokenReceived().Add<&NotificationManager::FirebaseMessagingOnTokenReceived>(this);
}

void NotificationManager::OnDisable() {
    eng::PushMessaging::TokenReceived().Remove<&NotificationManager::FirebaseMessagingOnTokenReceived>(this);
}

void NotificationManager::Setup() { StartRoutine(WaitForBridge()); }

eng::Coroutine NotificationManager::WaitForBridge() {
    // Asked each frame by the scheduler, in the frame pass where the routine's turn is, without resuming it.
    if (!sdk::QuorlVantle::Bridge().IsInitialized())
        co_yield eng::WaitUntil([] { return sdk::QuorlVantle::Bridge().IsInitialized(); });
    notificationHandler_ = std::make_unique<meta::AndroidNotificationHandler>();
    if (notificationHandler_->IsNotificationScheduled()) notificationHandler_.reset();
    setUp_ = true;
}

void NotificationManager::SetFCMToken(std::string token) {
    // Stored before the event, so a listener that calls `FCMToken()` reads the new value. Setting
    // an equal token raises the event again.
    fcmToken_ = std::move(token);
    FCMTokenChanged.Invoke(fcmToken_);
}

void NotificationManager::FirebaseMessagingOnTokenReceived(const std::string& token) {
    // The token identifies the device, and the log reaches the trace and the console: only its length is written.
    eng::Debug::Log(eng::Format("Firebase FCM Token: ({0} characters)", token.size()));
    SetFCMToken(token);
}

void NotificationManager::SubscribeToTopic(std::string_view topicName) {
    // For "news" the service gets "/topics/news", while the log shows "news".
    LogTopicResult(eng::PushMessaging::SubscribeAsync("/topics/" + std::string(topicName)), std::string(topicName),
                   "Subscribed to topic {0}", "Failed to subscribe to topic {0}");
}

void NotificationManager::UnsubscribeFromTopic(std::string_view topicName) {
    LogTopicResult(eng::PushMessaging::UnsubscribeAsync("/topics/" + std::string(topicName)), std::string(topicName),
                   "Unsubscribed from topic {0}", "Failed to unsubscribe from topic {0}");
}

}  // namespace game
