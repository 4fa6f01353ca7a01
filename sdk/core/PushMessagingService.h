#pragma once

#include <string>

#include "eng/core/Event.h"

namespace sdk {

/// The push-messaging service of the platform, as far as the SDK uses it (a stand-in: it starts and can report
/// a registration token and messages, and sends nothing).
class PushMessagingService {
public:
    static PushMessagingService& Current();
    /// Starts the service; false when it cannot (tests set `failInitialization`).
    bool Initialize();
    bool IsInitialized() const { return initialized_; }
    bool tokenRegistrationOnInitEnabled = false;
    bool failInitialization = false;

    eng::Event<PushMessagingService, const std::string&> TokenReceived;
    eng::Event<PushMessagingService, const std::string&> MessageReceived;  // the sender

private:
    bool initialized_ = false;
};

}  // namespace sdk
