/*
 * Fails each load at once: the failure event is raised first with the requested unit, then a task
 * already holding false is returned, so nothing here waits.
 */
#include "ads/layer/NoOpAdProviders.h"

namespace ads {

eng::Task<bool> NoOpFullScreenEvents::FailLoad(const std::string& adUnitId) {
    adLoadFailed_.Invoke(std::make_shared<NoOpAdInfo>(adUnitId));
    return eng::Task<bool>::FromResult(false);
}

eng::Task<bool> NoOpBannerAdProvider::LoadAdAsync(const std::string& adUnitId, const std::string&,
                                                  const sdk::IReadOnlyBannerStyle&) {
    adLoadFailed_.Invoke(std::make_shared<NoOpAdInfo>(adUnitId));
    return eng::Task<bool>::FromResult(false);
}

}  // namespace ads
