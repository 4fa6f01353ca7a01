#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ads/mediation/VendorDeadline.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"

// Bounds a wait on a vendor's answer, on the engine's real-time clock: a vendor that never answers then counts as
// the answer given here, and the trace shows that it ran out.
namespace ads::max {

namespace detail {
template <class T>
eng::Task<void> CompleteAfter(eng::TaskCompletionSource<T> source, double seconds, eng::CancellationToken token,
                              T fallback, std::string format, std::string unit, std::string wait) {
    const bool elapsed = co_await eng::Delay(seconds, token);
    if (elapsed && source.TrySetResult(std::move(fallback))) TraceVendorTimeout(format, unit, wait);
}
}  // namespace detail

/// Completes `source` with `fallback` unless the vendor completed it within `seconds`; the timer ends early when
/// the vendor answers, so no wait outlives its answer.
template <class T>
void BoundVendorWait(const eng::TaskCompletionSource<T>& source, double seconds, T fallback, std::string format,
                     std::string unit, std::string wait) {
    eng::CancellationTokenSource stop;
    source.GetTask().OnCompleted([stop]() mutable { stop.Cancel(); });
    detail::CompleteAfter<T>(source, seconds, stop.Token(), std::move(fallback), std::move(format), std::move(unit),
                             std::move(wait));
}

}  // namespace ads::max
