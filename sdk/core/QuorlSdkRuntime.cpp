#include "sdk/core/QuorlSdkRuntime.h"

#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/ThreadUtils.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/variants/VerdexService.h"

namespace sdk {

void QuorlSdkRuntime::Install(eng::World& world) {
    if (world.FindObjectOfType<QuorlSdkRuntime>(true)) return;
    ThreadUtils::SetMainThread();
    // What registers before the first scene: the variant-testing service, the analytics back ends, the bridge.
    Verdex::VerdexService::Instance();
    analytics::AnalyticsEventTracker::Current();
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
