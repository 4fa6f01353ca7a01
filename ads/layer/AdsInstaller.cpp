#include "ads/layer/AdsInstaller.h"

#include "ads/dummy/DummyAdRecords.h"
#include "ads/mediation/AppHarbrSdkConfig.h"

// Least form: the bridge keeps no ads layer, so nothing is ever available.
namespace ads {

void InstallAds(eng::World&) {
    dummy::RegisterDummyAdsConfigs();
    max::RegisterAppHarbrConfigs();
}

}  // namespace ads
