/*
 * Turns matching tracked events into delayed refresh requests. Attach subscribes OnEventTracked,
 * which starts WaitThenRequest, and `pending_` holds the token source of the newest wait so that a
 * later match can cancel it.
 */
#include "sdk/variables/VerdexConfigRefreshRelay.h"

#include "sdk/core/analytics/AnalyticsEventTracker.h"

namespace Orbane {

void VerdexConfigRefreshRelay::Attach() {
    if (attached_) return;
    attached_ = true;
    sdk::analytics::AnalyticsEventTracker::Current().EventTracked.Add<&VerdexConfigRefreshRelay::OnEventTracked>(this);
}

void VerdexConfigRefreshRelay::OnEventTracked(const sdk::analytics::AnalyticsEvent& event) {
    const std::string name = event.EventName();
    bool matches = false;
    for (const auto& predicate : EventPredicatesForRefresh)
        if (predicate.Matches(name, event.CategoryName())) {
            matches = true;
            break;
        }
    if (!matches) return;
    // Each match restarts the full delay: matches at 0 s and 3 s raise one request at 8 s, not at
    // 5 s.
    if (pending_) pending_->Cancel();
    pending_ = std::make_shared<eng::CancellationTokenSource>();
    WaitThenRequest(this, pending_->Token());
}

eng::Task<void> VerdexConfigRefreshRelay::WaitThenRequest(VerdexConfigRefreshRelay* self,
                                                          eng::CancellationToken token) {
    const bool elapsed = co_await eng::Delay{RefreshDelay, token};
    if (!elapsed) co_return;
    // Only an elapsed wait clears `pending_`; a cancelled one has returned above, since the field
    // may by then belong to its successor.
    self->pending_.reset();
    self->ConfigRefreshRequested.Invoke();
}

}  // namespace Orbane
