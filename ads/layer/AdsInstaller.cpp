#include "ads/layer/AdsInstaller.h"

#include "ads/dummy/DummyAdRecords.h"

// Least form: the bridge keeps no ads layer, so nothing is ever available.
namespace ads {

void InstallAds(eng::World&) { dummy::RegisterDummyAdsConfigs(); }

}  // namespace ads
