#pragma once

#include <memory>

#include "ads/vendors/AmazonSdk.h"
#include "ads/vendors/AppHarbrSdk.h"
#include "ads/vendors/MaxSdk.h"

// Where the providers and monitors reach the vendor SDKs: per world, the simulated vendors driven by the vendor
// script of the data folder, unless a test installed others.
namespace ads::vendors {

IMaxSdk& Max();
IAppHarbrSdk& AppHarbr();
IAmazonSdk& Amazon();

/// Replaces the current world's vendors (tests); a null pointer keeps the current one (made at first use).
void Install(std::shared_ptr<IMaxSdk> max, std::shared_ptr<IAppHarbrSdk> appHarbr = nullptr,
             std::shared_ptr<IAmazonSdk> amazon = nullptr);

}  // namespace ads::vendors
