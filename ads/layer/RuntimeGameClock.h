#pragma once

#include "ads/layer/GameClock.h"

namespace ads {

/// `IGameClock` on the world's real time (virtual in tests and fast runs).
class RuntimeGameClock final : public IGameClock {
public:
    Duration TimeSinceStartup() const override;
    eng::Task<bool> Delay(Duration duration, eng::CancellationToken cancel) override;
    void ScheduleCallback(std::function<void()> callback, Duration interval, eng::CancellationToken cancel) override;
};

/// Reachable unless the platform reports the internet as not reachable.
class DeviceConnectivity final : public IConnectivity {
public:
    bool IsInternetReachable() const override;
};

}  // namespace ads
