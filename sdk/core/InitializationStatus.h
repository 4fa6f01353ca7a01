#pragma once

#include <functional>
#include <memory>

#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"

namespace sdk {

/// Counts the SDK components that have reported their initialisation and decides, once, that the SDK is
/// initialised: when every component has reported, or when the grace period after going online has passed.
/// Reports may come from any thread; they are counted, and `Events::onInitialized` raised, on the main thread.
class InitializationStatus {
public:
    static constexpr double GracePeriodSeconds = 5.0;

    InitializationStatus();

    void SetComponentsToInitialize(int total);
    /// The callback a component calls once it has initialised.
    std::function<void()> CompletionCallback();
    /// Waits the grace period on the engine's clock, then marks the SDK initialised if nothing else has.
    eng::Task<void> StartGracePeriod();

    bool IsInitialized() const { return initialized_; }
    int ComponentsToInitialize() const { return total_; }
    int ComponentsInitialized() const { return count_; }

private:
    void OnComponentInitialized();
    void MarkInitialized();

    int total_ = 0;
    int count_ = 0;
    bool initialized_ = false;
    std::shared_ptr<ILogger> logger_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
