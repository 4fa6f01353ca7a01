#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Local and push notifications; they start once the SDK bridge is up.
class NotificationManager : public kit::SceneSingleton<NotificationManager> {
public:
    /// Starts waiting, frame by frame, for the SDK bridge; returns at once.
    void Setup();
    /// Whether the bridge was found ready and the local-notification handler set up.
    bool IsSetUp() const { return setUp_; }

    /// Raised with the push token when it is set.
    eng::Event<const std::string&> FCMTokenChanged;

private:
    eng::Coroutine WaitForBridge();

    bool setUp_ = false;
};

}  // namespace game
