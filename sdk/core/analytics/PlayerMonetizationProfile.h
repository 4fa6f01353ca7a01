#pragma once

#include <cstdint>

#include "eng/task/Task.h"
#include "sdk/core/AdRevenueData.h"

namespace sdk::analytics {

/// What the player's ads have earned in this run: the ad tracker adds every revenue before passing it on.
class PlayerMonetizationProfile {
public:
    static PlayerMonetizationProfile& Current();

    eng::Task<void> TrackAdRevenue(const AdRevenueData& revenue);

    double TotalAdRevenue() const { return totalAdRevenue_; }
    int32_t AdRevenueCount() const { return adRevenueCount_; }

private:
    double totalAdRevenue_ = 0;
    int32_t adRevenueCount_ = 0;
};

}  // namespace sdk::analytics
