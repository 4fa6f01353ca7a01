#include "sdk/core/QuorlSdkRuntime.h"

#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/ThreadUtils.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/GameplayClock.h"
#include "sdk/variants/VerdexService.h"

namespace sdk {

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
    QuorlVantle::Bridge().InitializeAsync();
}

}  // namespace sdk
