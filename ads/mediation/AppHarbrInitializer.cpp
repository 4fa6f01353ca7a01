/*
 * Starts the ad-quality service for the current world and remembers how that ended. Initialize
 * hands out one running task, and RunAttempt checks the record and the platform's key, calls the
 * vendor and waits a limited time for its answer. However the attempt ends, it marks itself as
 * ended and raises the event, so a disabled record or a missing key also counts as an ended,
 * unsuccessful attempt. The state is a world service shared by the static methods.
 */
#include "ads/mediation/AppHarbrInitializer.h"

#include <memory>
#include <optional>
#include <string>

#include "ads/mediation/VendorTimeouts.h"
#include "ads/mediation/VendorWait.h"
#include "ads/vendors/Vendors.h"
#include "eng/scene/Facades.h"
#include "sdk/config/Config.h"
#include "sdk/config/ConfigInfo.h"
#include "sdk/core/DeviceIdentity.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads::max {

namespace {

struct InitializerState {
    bool initializedSuccessfully = false;
    bool initialized = false;
    eng::Event<InitializerState, bool> onInitialized;
    void NotifyInitialized() const { onInitialized.Invoke(initializedSuccessfully); }
    // The latest attempt's task, kept after it ends; Initialize tests it to tell a running attempt
    // from a finished one.
    eng::Task<void> running;
    std::shared_ptr<sdk::ILogger> logger;
};

InitializerState& State() {
    InitializerState& s = eng::WorldService<InitializerState>();
    if (!s.logger) s.logger = sdk::LoggerFactory::Create(sdk::logging::categories::AppHarbrInitializer);
    return s;
}

eng::Task<void> RunAttempt(std::string format) {
    InitializerState& s = State();
    std::shared_ptr<sdk::ILogger> logger = s.logger;
    try {
        auto handle = sdk::configuration::Config::ServiceOrDefaults().GetHandle<AppHarbrSdkConfig>();
        const std::shared_ptr<const AppHarbrSdkConfig> record = handle->Config();
        if (record->Enabled) {
            const vendors::AppHarbrConfig config = AppHarbrInitializer::CreateSdkConfig(*record);
            if (AppHarbrInitializer::CanAppHarbrRun(config)) {
                vendors::IAppHarbrSdk& vendor = vendors::AppHarbr();
                eng::TaskCompletionSource<bool> done;
                // Subscribed before the start call, so an answer given during that call is not
                // missed. The handler's copy of `done` shares its result with the one awaited
                // below.
                const eng::EventToken token =
                    vendor.InitializationCompleted.Add([done, logger](const std::optional<std::string>& error) mutable {
                        if (error) {
                            logger->LogError("AppHarbr initialization failed with error: " + *error);
                            done.TrySetResult(false);
                        } else {
                            done.TrySetResult(true);
                        }
                    });
                vendor.Initialize(vendors::AppHarbrAdSdk::Max, config);
                // A start that never answers counts as failed: the monitors stay out of the way.
                BoundVendorWait(done, VendorTimeouts::AdQualityInitializeSeconds, false, format, "", "adQualityStart");
                const bool ok = co_await done.GetTask();
                // Removed once the wait is over, whether by an answer or by the time limit, so
                // this handler does not react to a later attempt's answer.
                vendor.InitializationCompleted.Remove(token);
                if (ok) {
                    s.initializedSuccessfully = true;
                    logger->LogTrace("AppHarbr initialization completed successfully!");
                }
            }
        }
    } catch (...) {
        logger->LogError("AppHarbr initialization failed", std::current_exception());
    }
    // Set before the event is raised, so a handler that asks Initialized() already sees true.
    s.initialized = true;
    s.NotifyInitialized();
}

}  // namespace

void RegisterAppHarbrConfigs() { sdk::configuration::ConfigInfo::Register<AppHarbrSdkConfig>("AppHarbrSdkConfig"); }

eng::Task<void> AppHarbrInitializer::Initialize(std::string_view format) {
    InitializerState& s = State();
    // If a second monitor calls while the first one's attempt waits, it gets the same task, and
    // the trace keeps the first caller's format. After the attempt ends, a new call starts
    // another.
    if (s.running.Valid() && !s.running.IsCompleted()) return s.running;
    s.running = RunAttempt(std::string(format));
    return s.running;
}

bool AppHarbrInitializer::InitializedSuccessfully() { return State().initializedSuccessfully; }
bool AppHarbrInitializer::Initialized() { return State().initialized; }
eng::EventSink<bool>& AppHarbrInitializer::OnAppHarbrInitialized() { return State().onInitialized; }

vendors::AppHarbrConfig AppHarbrInitializer::CreateSdkConfig(const AppHarbrSdkConfig& record) {
    // The values are matched by position, so their order must follow the fields of AppHarbrConfig.
    return vendors::AppHarbrConfig{record.AndroidApiKey, record.IosApiKey, record.IsDebug};
}

bool AppHarbrInitializer::CanAppHarbrRun(const vendors::AppHarbrConfig& config) {
    // Only the running platform's key matters: on Android, an empty iOS key neither stops the
    // start nor gets logged.
    const std::string_view platform = sdk::DeviceIdentity::PlatformName;
    if (platform == "android") {
        if (!config.AndroidKey.empty()) return true;
        State().logger->LogError("AndroidApiKey not set in AppHarbrSdkConfig.");
        return false;
    }
    if (platform == "ios") {
        if (!config.IosKey.empty()) return true;
        State().logger->LogError("IOSApiKey not set in AppHarbrSdkConfig.");
        return false;
    }
    // On any other platform the service is not started, and nothing is logged because no key is
    // missing.
    return false;
}

}  // namespace ads::max
