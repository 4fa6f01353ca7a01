/*
 * Keeps a sum and a count of ad revenues in memory, one profile per world, and answers with an
 * already completed task.
 */
#include "sdk/core/analytics/PlayerMonetizationProfile.h"

#include "eng/World.h"

namespace sdk::analytics {

PlayerMonetizationProfile& PlayerMonetizationProfile::Current() {
    return eng::World::Current().Service<PlayerMonetizationProfile>();
}

eng::Task<void> PlayerMonetizationProfile::TrackAdRevenue(const AdRevenueData& revenue) {
    totalAdRevenue_ += revenue.Revenue;
    ++adRevenueCount_;
    return eng::Task<void>::FromResult();
}

}  // namespace sdk::analytics
