/*
 * Starts push messaging when the manifest flag is on, then logs received tokens and message
 * senders. A missing or false flag ends the call before the service is touched, and a failed start
 * registers no handlers.
 */
#include "sdk/core/FirebasePushNotifications.h"

#include <stdexcept>

#include "eng/World.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/PushMessagingService.h"
#include "sdk/core/QuorlVantleManifestConfiguration.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

namespace {

// A registration token identifies the device to the push back end: logs show only its ends.
std::string Masked(const std::string& token) {
    // With eight characters or fewer the two ends would show the whole token, so it becomes all
    // stars; "abcdefghij" gives "abcd...ghij".
    if (token.size() <= 8) return std::string(token.size(), '*');
    return token.substr(0, 4) + "..." + token.substr(token.size() - 4);
}

}  // namespace

void FirebasePushNotifications::EnablePushNotifications() {
    bool enabled = false;
    if (!QuorlVantleManifestConfiguration::TryGetBool({"firebase", "b_enable_push_notifications"}, enabled) || !enabled)
        return;
    auto logger = LoggerFactory::Create(logging::categories::FirebasePushNotifications);
    PushMessagingService& push = PushMessagingService::Current();
    if (!push.Initialize()) {
        logger->LogError(
            "Error while initializing Firebase Notifications.\nMake sure google-services.json and "
            "Google-Services-Info.plist are present in the Assets directory.\nThe push-messaging service did not "
            "start.");
        return;
    }
    push.tokenRegistrationOnInitEnabled = true;
    // The handlers hold their own copies of logger because they can run after this function has
    // returned. Each call that gets here adds both again, so enable push once per world.
    push.TokenReceived.Add([logger](const std::string& token) {
        logger->LogInfo("Received Firebase Registration Token: " + Masked(token));
    });
    push.MessageReceived.Add(
        [logger](const std::string& sender) { logger->LogInfo("Received a new message from: " + sender); });
}

}  // namespace sdk
