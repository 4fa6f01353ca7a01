#pragma once

#include <functional>
#include <string_view>

#include "eng/task/MainThread.h"

// Bounds on the waits for a vendor's answer, so one that never answers cannot stall the step waiting on it.
namespace ads::max {

/// Traces a vendor wait that ran out (kind `ad`, op `timeout`): the format, the unit and which answer it waited for
/// ("sdkInitialized", "load", "close", "adQualityStart", "adQualityVerdict", "bid").
void TraceVendorTimeout(std::string_view format, std::string_view unit, std::string_view wait);

/// One deadline on the engine's real-time clock: `onExpired` runs once `seconds` have passed, unless `Cancel` (or
/// the destructor) came first. Starting again replaces the deadline that was running.
class VendorDeadline {
public:
    VendorDeadline() = default;
    ~VendorDeadline() { Cancel(); }
    VendorDeadline(const VendorDeadline&) = delete;
    VendorDeadline& operator=(const VendorDeadline&) = delete;

    void Start(double seconds, std::function<void()> onExpired);
    /// As Start, but only seconds in which the app is in the foreground and has focus count (checked each second):
    /// a player away from the app is not the vendor failing to answer.
    void StartInForeground(double seconds, std::function<void()> onExpired);
    void Cancel();
    bool Running() const { return running_ && !running_->IsCancellationRequested(); }

private:
    std::shared_ptr<eng::CancellationTokenSource> running_;
};

}  // namespace ads::max
