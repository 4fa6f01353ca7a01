#include "sdk/core/QuorlSdkRuntime.h"

#include "sdk/bridge/QuorlVantle.h"
#include "sdk/config/Config.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/ThreadUtils.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/GameplayClock.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/variants/VerdexService.h"

namespace sdk {

namespace {

// The SDK's configuration comes first; without it the SDK goes on with its records' defaults.
eng::Task<void> Start() {
    std::exception_ptr failure;
    try {
        co_await configuration::Config::Initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LoggerFactory::Create(logging::categories::QuorlSdkRuntime)
            ->LogError("Configuration initialization failed.", failure);
    else
        LoggerFactory::FollowConfigCatalog();
    QuorlVantle::Bridge().InitializeAsync();
}

}  // namespace

void QuorlSdkRuntime::Install(eng::World& world) {
    if (world.FindObjectOfType<QuorlSdkRuntime>(true)) return;
    ThreadUtils::SetMainThread();
    // The SDK core's first start-up step: its loggers filter by category from here on.
    LoggerFactory::InstallStreamFactory();
    // What registers before the first scene: the variant-testing service, the analytics back ends, the bridge.
    Verdex::VerdexService::Instance();
    analytics::AnalyticsEventTracker::Current();
    // Play time counts from the SDK's start.
    analytics::GameplayClock::Current();
    QuorlVantle::Bridge();
    eng::GameObject* object = world.CreateObject(ObjectName);
    world.DontDestroyOnLoad(object);
    object->AddComponent<QuorlSdkRuntime>();
}

void QuorlSdkRuntime::OnUpdate() {
    if (started_ || !eng::World::Current().ActiveScene()) return;
    started_ = true;
    Start();
}

// Time in the background is not play: the play clock stores its total when the app leaves and counts from the
// return, and the quit stores it for the next run.
void QuorlSdkRuntime::OnApplicationPause(bool paused) { analytics::GameplayClock::Current().OnPause(paused); }

void QuorlSdkRuntime::OnApplicationFocus(bool focused) { analytics::GameplayClock::Current().OnPause(!focused); }

void QuorlSdkRuntime::OnApplicationQuit() {
    analytics::GameplayClock::Current().OnPause(true);
    configuration::Config::OnApplicationQuit();
}

}  // namespace sdk
