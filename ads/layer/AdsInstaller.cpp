#include "ads/layer/AdsInstaller.h"

#include "ads/dummy/DummyAdRecords.h"
#include "ads/layer/AdsLayerConfigs.h"
#include "ads/layer/Adverts.h"
#include "ads/mediation/AppHarbrSdkConfig.h"
#include "eng/app/Application.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/config/Config.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads {

namespace {
eng::Task<void> InitializeAdverts(sdk::QuorlBridge* bridge) {
    sdk::IAdverts* adverts = bridge->Adverts();
    if (!adverts) co_return;
    std::exception_ptr failure;
    try {
        co_await adverts->InitializeAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        sdk::LoggerFactory::Create(sdk::logging::categories::Adverts)
            ->LogError("The ads layer failed to initialize.", failure);
}
}  // namespace

void InstallAds(eng::World& world) {
    // Config records, one line per part of the ads chain.
    RegisterAdsLayerConfigs();
    dummy::RegisterDummyAdsConfigs();
    max::RegisterAppHarbrConfigs();
    Adverts::RegisterServiceProviderTypes();

    sdk::QuorlBridge& bridge = world.Service<sdk::QuorlBridge>();
    bridge.SetAdvertsHooks({
        .createAdverts =
            [&bridge] {
                // A catalog that could not be read leaves the ads on their records' defaults, not without ads.
                auto adverts =
                    Adverts::Create(sdk::configuration::Config::ServiceOrDefaults(), eng::Application::isEditor());
                bridge.SetAdverts(adverts);
                // The SDK's ad tracker listens to the layer the bridge keeps for the rest of the process.
                sdk::Analytics::InitializeAdsTracking(*adverts);
            },
        .initializeAdverts = [&bridge] { return InitializeAdverts(&bridge); },
    });
}

}  // namespace ads
