#include "ads/layer/AdsInstaller.h"

#include "ads/mediation/AppHarbrSdkConfig.h"

// Least form: the bridge keeps no ads layer, so nothing is ever available.
namespace ads {

void InstallAds(eng::World&) { max::RegisterAppHarbrConfigs(); }

}  // namespace ads
