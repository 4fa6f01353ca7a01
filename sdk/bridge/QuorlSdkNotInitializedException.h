#pragma once

#include <stdexcept>

namespace sdk {

/// A member that needs the initialised SDK was used before `Events::onInitialized`.
class QuorlSdkNotInitializedException : public std::logic_error {
public:
    QuorlSdkNotInitializedException()
        : std::logic_error(
              "Configuration has not been initialized. Wait for 'Events.onInitialized' before accessing this member.") {
    }
};

}  // namespace sdk
