/*
 * Gives the ad code its time, waits and repeating callbacks from the engine's clock, and its
 * network check from the platform. Durations are unwrapped to plain seconds here before they reach
 * the engine.
 */
#include "ads/layer/RuntimeGameClock.h"

#include "eng/app/Application.h"
#include "eng/core/Time.h"

namespace ads {

namespace {
eng::Task<bool> Wait(double seconds, eng::CancellationToken cancel) {
    const bool elapsed = co_await eng::Delay(seconds, cancel);
    co_return elapsed;
}

// Free of any object: the routine owns its callback and ends quietly at the first cancelled wait.
eng::Task<void> Repeat(std::function<void()> callback, double seconds, eng::CancellationToken cancel) {
    for (;;) {
        const bool elapsed = co_await eng::Delay(seconds, cancel);
        // The second check catches a cancellation made after the wait elapsed but before this line
        // ran. The first callback comes one full interval after the start, and each new wait
        // begins when the callback returns, so its running time adds to the period.
        if (!elapsed || cancel.IsCancellationRequested()) co_return;
        callback();
    }
}
}  // namespace

IGameClock::Duration RuntimeGameClock::TimeSinceStartup() const {
    return Duration(static_cast<float>(eng::Time::RealtimeSinceStartup()));
}

eng::Task<bool> RuntimeGameClock::Delay(Duration duration, eng::CancellationToken cancel) {
    return Wait(duration.count(), std::move(cancel));
}

void RuntimeGameClock::ScheduleCallback(std::function<void()> callback, Duration interval,
                                        eng::CancellationToken cancel) {
    Repeat(std::move(callback), interval.count(), std::move(cancel));
}

bool DeviceConnectivity::IsInternetReachable() const {
    return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

}  // namespace ads
