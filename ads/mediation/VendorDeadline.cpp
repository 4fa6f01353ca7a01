/*
 * Runs a callback after a time limit, counted either in plain real time or only while the app is
 * in front. Each start creates a fresh cancellation source, shared by the object and its timer
 * coroutine.
 */
#include "ads/mediation/VendorDeadline.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace ads::max {

namespace {

eng::Task<void> RunDeadline(double seconds, std::shared_ptr<eng::CancellationTokenSource> source,
                            std::function<void()> onExpired) {
    const bool elapsed = co_await eng::Delay(seconds, source->Token());
    // The second test catches a cancellation that arrives after the delay elapsed but before this
    // coroutine resumed.
    if (!elapsed || source->IsCancellationRequested()) co_return;
    // Spent before it runs, so a handler that starts a new deadline is not cancelled by this one.
    source->Cancel();
    onExpired();
}

eng::Task<void> RunForegroundDeadline(double seconds, std::shared_ptr<eng::CancellationTokenSource> source,
                                      std::function<void()> onExpired) {
    double left = seconds;
    while (left > 0) {
        const double step = std::min(left, 1.0);
        const bool elapsed = co_await eng::Delay(step, source->Token());
        if (!elapsed || source->IsCancellationRequested()) co_return;
        const eng::AppState& app = eng::World::Current().App();
        // Focus is sampled once per step, and the step counts whole or not at all. A limit of 2.5
        // with focus missing at the second check goes 1.5, 1.5, 0.5, 0, taking 3.5 seconds.
        if (app.focused && !app.paused) left -= step;
    }
    source->Cancel();
    onExpired();
}

}  // namespace

void TraceVendorTimeout(std::string_view format, std::string_view unit, std::string_view wait) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit("ad", {{"op", "timeout"}, {"format", format}, {"unit", unit}, {"wait", wait}});
}

void VendorDeadline::Start(double seconds, std::function<void()> onExpired) {
    Cancel();
    running_ = std::make_shared<eng::CancellationTokenSource>();
    RunDeadline(seconds, running_, std::move(onExpired));
}

void VendorDeadline::StartInForeground(double seconds, std::function<void()> onExpired) {
    Cancel();
    running_ = std::make_shared<eng::CancellationTokenSource>();
    RunForegroundDeadline(seconds, running_, std::move(onExpired));
}

void VendorDeadline::Cancel() {
    // The coroutine holds its own reference to the source, so it still sees the cancellation after
    // the reset below.
    if (running_) running_->Cancel();
    running_.reset();
}

}  // namespace ads::max
