#pragma once

#include <functional>

#include "eng/core/Event.h"
#include "eng/task/Task.h"

namespace sdk {

/// The bridge's view of the SDK core's start-up.
class IQuorlVantleInitialization {
public:
    virtual ~IQuorlVantleInitialization() = default;
    /// Adds a handler of `Events::onInitialized` (a handler already subscribed is ignored).
    virtual eng::EventToken AddInitialized(std::function<void()> handler) = 0;
    virtual void RemoveInitialized(eng::EventToken token) = 0;
    /// Asks the analytics and attribution services to check their integration; throws
    /// QuorlSdkNotInitializedException before the SDK is initialised.
    virtual void ValidateIntegration() = 0;
    /// Whether the SDK core has finished its initialisation; once true it stays true.
    virtual bool IsInitialized() const = 0;
    /// True once the first start-up phase has finished, successfully or not.
    virtual bool IsPreInitializationCompleted() const = 0;
    virtual eng::EventToken AddPreInitializationCompleted(std::function<void()> handler) = 0;
    virtual void RemovePreInitializationCompleted(eng::EventToken token) = 0;
    /// The second start-up phase; the SDK core starts it itself.
    virtual eng::Task<void> InitializeAsync() = 0;
};

}  // namespace sdk
