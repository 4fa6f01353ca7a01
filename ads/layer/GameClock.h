#pragma once

#include <chrono>
#include <functional>

#include "eng/task/MainThread.h"
#include "eng/task/Task.h"

namespace ads {

/// The ads layer's real-time clock.
class IGameClock {
public:
    using Duration = std::chrono::duration<double>;
    virtual ~IGameClock() = default;
    /// Real time since the application started.
    virtual Duration TimeSinceStartup() const = 0;
    /// A real-time wait; true when it ran out, false when `cancel` ended it first.
    virtual eng::Task<bool> Delay(Duration duration, eng::CancellationToken cancel) = 0;
    /// Calls `callback` every `interval` (the first call one interval from now) until `cancel` fires.
    virtual void ScheduleCallback(std::function<void()> callback, Duration interval, eng::CancellationToken cancel) = 0;
};

/// Whether the device can reach the internet.
class IConnectivity {
public:
    virtual ~IConnectivity() = default;
    virtual bool IsInternetReachable() const = 0;
};

}  // namespace ads
