#pragma once

#include <exception>

#include "sdk/core/ILogger.h"

namespace ads {

/// Runs a provider's raise of its own event without letting a subscriber's failure into the provider: a subscriber
/// that throws is logged and ends that raise (the ones after it are not called); nothing is rethrown.
struct EventSafeInvoker {
    template <class Raise>
    static void SafeInvoke(sdk::ILogger& logger, Raise&& raise) {
        try {
            raise();
        } catch (...) {
            logger.LogError(std::current_exception(), nullptr);
        }
    }
};

}  // namespace ads
