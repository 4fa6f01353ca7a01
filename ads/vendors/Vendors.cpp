#include "ads/vendors/Vendors.h"

#include <cstdio>
#include <cstdlib>

#include "eng/scene/Facades.h"

namespace ads::vendors {

namespace {

struct VendorSet {
    std::shared_ptr<IMaxSdk> max;
    std::shared_ptr<IAppHarbrSdk> appHarbr;
    std::shared_ptr<IAmazonSdk> amazon;
};

template <class T>
T& Require(const std::shared_ptr<T>& vendor, const char* name) {
    if (!vendor) {
        std::fprintf(stderr, "No %s vendor is installed in this world.\n", name);
        std::abort();
    }
    return *vendor;
}

}  // namespace

IMaxSdk& Max() { return Require(eng::WorldService<VendorSet>().max, "mediation"); }
IAppHarbrSdk& AppHarbr() { return Require(eng::WorldService<VendorSet>().appHarbr, "ad-quality"); }
IAmazonSdk& Amazon() { return Require(eng::WorldService<VendorSet>().amazon, "header-bidding"); }

void Install(std::shared_ptr<IMaxSdk> max, std::shared_ptr<IAppHarbrSdk> appHarbr, std::shared_ptr<IAmazonSdk> amazon) {
    VendorSet& set = eng::WorldService<VendorSet>();
    if (max) set.max = std::move(max);
    if (appHarbr) set.appHarbr = std::move(appHarbr);
    if (amazon) set.amazon = std::move(amazon);
}

std::string_view MaxAdLoadStateName(MaxAdLoadState state) {
    switch (state) {
        case MaxAdLoadState::AdLoadNotAttempted:
            return "AdLoadNotAttempted";
        case MaxAdLoadState::AdLoaded:
            return "AdLoaded";
        case MaxAdLoadState::FailedToLoadAd:
            return "FailedToLoadAd";
    }
    return "AdLoadNotAttempted";
}

std::string AmazonAdResponse::Describe() const { return "AmazonAdResponse(" + SlotId + ")"; }
std::string AmazonAdError::Describe() const { return "AmazonAdError(" + Message + ")"; }

}  // namespace ads::vendors
