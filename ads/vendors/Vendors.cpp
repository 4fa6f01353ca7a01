#include "ads/vendors/Vendors.h"

#include "ads/vendors/SimulatedAmazonSdk.h"
#include "ads/vendors/SimulatedAppHarbrSdk.h"
#include "ads/vendors/SimulatedMaxSdk.h"
#include "eng/scene/Facades.h"

namespace ads::vendors {

namespace {

struct VendorSet {
    std::shared_ptr<IMaxSdk> max;
    std::shared_ptr<IAppHarbrSdk> appHarbr;
    std::shared_ptr<IAmazonSdk> amazon;
};

}  // namespace

// Each simulated vendor is made at its first use, so a run that never starts ads never reads the script.
IMaxSdk& Max() {
    VendorSet& set = eng::WorldService<VendorSet>();
    if (!set.max) set.max = std::make_shared<SimulatedMaxSdk>(VendorScript::ForWorld());
    return *set.max;
}

IAppHarbrSdk& AppHarbr() {
    VendorSet& set = eng::WorldService<VendorSet>();
    if (!set.appHarbr) {
        // The ad-quality service judges what the mediation service loads, so it follows the world's one.
        Max();
        set.appHarbr = std::make_shared<SimulatedAppHarbrSdk>(VendorScript::ForWorld(), set.max);
    }
    return *set.appHarbr;
}

IAmazonSdk& Amazon() {
    VendorSet& set = eng::WorldService<VendorSet>();
    if (!set.amazon) set.amazon = std::make_shared<SimulatedAmazonSdk>(VendorScript::ForWorld());
    return *set.amazon;
}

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
