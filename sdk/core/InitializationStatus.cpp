/*
 * Counts completion reports against a total and raises the initialised event once. Reports arrive
 * through callbacks that hop to the main thread, and the grace-period task is a second way to the
 * same end. The total has to be set before the first report is counted: while it is still 0, one
 * report completes the start.
 */
#include "sdk/core/InitializationStatus.h"

#include "eng/core/Format.h"
#include "eng/task/MainThread.h"
#include "sdk/core/Events.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/ThreadUtils.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

InitializationStatus::InitializationStatus()
    : logger_(LoggerFactory::Create(sdk::logging::categories::InitializationStatus)) {}

void InitializationStatus::SetComponentsToInitialize(int total) {
    total_ = total;
    logger_->LogTrace(eng::Format("[InitializationStatus] Components to initialize: Total: {0}", total));
}

std::function<void()> InitializationStatus::CompletionCallback() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive] {
        // Game code listens to the initialised event: it must hear it on the main thread only.
        ThreadUtils::RunOnMainThread([this, alive] {
            // alive_ is released with this object, so a callback that outlives it finds null and
            // does nothing.
            if (alive.lock()) OnComponentInitialized();
        });
    };
}

void InitializationStatus::OnComponentInitialized() {
    count_ += 1;
    logger_->LogTrace(eng::Format("[InitializationStatus] Component initialized. Total: {0}", count_));
    if (!initialized_ && count_ >= total_) {
        logger_->LogTrace("[InitializationStatus] Initialization completed");
        MarkInitialized();
    }
}

eng::Task<void> InitializationStatus::StartGracePeriod() {
    std::weak_ptr<bool> alive = alive_;
    co_await eng::Delay{GracePeriodSeconds};
    // The life check comes first, because initialized_ may be read only while the object exists.
    if (!alive.lock() || initialized_) co_return;
    logger_->LogWarning(eng::Format(
        "[InitializationStatus] Forcing initialization completed after grace period. Initialized: {0} Total: {1}",
        count_, total_));
    MarkInitialized();
}

void InitializationStatus::MarkInitialized() {
    if (initialized_) return;
    // Set before the raise, so a handler that leads back here cannot raise the event again.
    initialized_ = true;
    Events::RaiseInitialized();
}

}  // namespace sdk
