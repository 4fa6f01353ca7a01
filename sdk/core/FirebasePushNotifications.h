#pragma once

namespace sdk {

/// Turns push messaging on when the manifest asks for it ("firebase.b_enable_push_notifications").
class FirebasePushNotifications {
public:
    static void EnablePushNotifications();
};

}  // namespace sdk
