#include "ads/layer/AdsInstaller.h"

#include "ads/layer/BannerWaterfallConfig.h"

// Least form: the bridge keeps no ads layer, so nothing is ever available.
namespace ads {

void InstallAds(eng::World&) { RegisterBannerConfigs(); }

}  // namespace ads
