#pragma once

#include <exception>

#include "eng/core/Event.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// Raises a provider's event without letting a subscriber's failure into the provider: a subscriber that throws
/// is logged and ends that raise (the ones after it are not called); nothing is rethrown.
struct EventSafeInvoker {
    template <class... Args, class... Values>
    static void SafeInvoke(const eng::OpenEvent<Args...>& event, sdk::ILogger& logger, Values&&... args) {
        if (event.Empty()) return;
        try {
            event.Invoke(std::forward<Values>(args)...);
        } catch (...) {
            logger.LogError(std::current_exception(), nullptr);
        }
    }
};

}  // namespace ads
