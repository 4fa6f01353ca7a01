#pragma once

#include <string_view>

#include "ads/mediation/AppHarbrSdkConfig.h"
#include "ads/vendors/AppHarbrSdk.h"
#include "eng/core/Event.h"
#include "eng/task/Task.h"

namespace ads::max {

/// Starts the ad-quality service once for the three monitors of the current world.
class AppHarbrInitializer {
public:
    /// One start attempt; a call while an attempt runs shares it, so the service is started once. `format` names
    /// the caller in the trace of a start that never answers.
    static eng::Task<void> Initialize(std::string_view format = {});
    /// Whether the service started and answered without an error.
    static bool InitializedSuccessfully();
    /// Whether an attempt has ended, whatever its outcome.
    static bool Initialized();
    /// Raised with the outcome when an attempt ends.
    static eng::EventSink<bool>& OnAppHarbrInitialized();

    static vendors::AppHarbrConfig CreateSdkConfig(const AppHarbrSdkConfig& record);
    /// Whether the running platform's key is set (a missing one is logged).
    static bool CanAppHarbrRun(const vendors::AppHarbrConfig& config);
};

}  // namespace ads::max
