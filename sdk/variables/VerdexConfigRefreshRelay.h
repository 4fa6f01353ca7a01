#pragma once

#include <memory>
#include <vector>

#include "eng/core/Event.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "sdk/core/analytics/AnalyticsEvent.h"
#include "sdk/variants/AnalyticsEventPredicate.h"

namespace Orbane {

/// Asks for a configuration refresh `RefreshDelay` seconds after the last tracked analytics event that one of
/// the segmentation's predicates names; a burst of such events gives one request.
class VerdexConfigRefreshRelay {
public:
    static constexpr double RefreshDelay = 5.0;

    std::vector<Verdex::AnalyticsEventPredicate> EventPredicatesForRefresh;
    /// Raised when a refresh is due.
    eng::Event<VerdexConfigRefreshRelay> ConfigRefreshRequested;

    /// Starts listening to the world's tracked analytics events (once).
    void Attach();
    void OnEventTracked(const sdk::analytics::AnalyticsEvent& event);

private:
    static eng::Task<void> WaitThenRequest(VerdexConfigRefreshRelay* self, eng::CancellationToken token);

    bool attached_ = false;
    std::shared_ptr<eng::CancellationTokenSource> pending_;
};

}  // namespace Orbane
