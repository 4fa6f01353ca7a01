/*
 * Lists the monitor classes that watch ad loads and turns the list into one set of monitors per
 * format. Each class carries flags for the formats it serves and a function that makes its object;
 * CreateAdMonitors first settles the order, then creates each object once and shares it among its
 * formats.
 */
#include "ads/mediation/AdMonitorRegistry.h"

#include <memory>

#include "ads/mediation/AmazonAdMonitor.h"
#include "ads/mediation/AppHarbrAdMonitors.h"
#include "ads/mediation/PreInitialization.h"

namespace ads::max {

std::vector<AdMonitorClass> AdMonitorClasses() {
    std::vector<AdMonitorClass> classes;
    classes.push_back({"PreInitializationAdMonitor", true, true, true, [] {
                           auto monitor = std::make_shared<PreInitializationAdMonitor>();
                           // The three faces come from the same monitor, so state kept in it is
                           // common to all formats.
                           return AdMonitorObject{PreInitializationAdMonitor::AsInterstitial(monitor),
                                                  PreInitializationAdMonitor::AsRewarded(monitor),
                                                  PreInitializationAdMonitor::AsBanner(monitor)};
                       }});
    // The ad-quality monitors, one class per format; they share one start of the service.
    classes.push_back({"AppHarbrInterstitialAdMonitor", true, false, false, [] {
                           return AdMonitorObject{CreateAppHarbrMonitors().Interstitial, nullptr, nullptr};
                       }});
    classes.push_back({"AppHarbrRewardedAdMonitor", false, true, false, [] {
                           return AdMonitorObject{nullptr, CreateAppHarbrMonitors().Rewarded, nullptr};
                       }});
    classes.push_back({"AppHarbrBannerAdMonitor", false, false, true, [] {
                           return AdMonitorObject{nullptr, nullptr, CreateAppHarbrMonitors().Banner};
                       }});
    // The header-bidding monitor, one object serving all three formats.
    classes.push_back(
        {"AmazonAdMonitor", true, true, true, [] {
             auto monitor = CreateHeaderBiddingMonitor();
             return AdMonitorObject{monitor->AsInterstitial(), monitor->AsRewarded(), monitor->AsBanner()};
         }});
    return classes;
}

AdMonitorSet CreateAdMonitors(const std::vector<AdMonitorClass>& classes) {
    // The pointers refer to elements of the caller's list, which stays unchanged during the call,
    // and a class is recognised by its address, not its name. With the list above, the
    // interstitial pass gives PreInitialization, AppHarbrInterstitial and Amazon; the later passes
    // append AppHarbrRewarded and AppHarbrBanner. The rewarded monitors therefore run
    // PreInitialization, Amazon, AppHarbrRewarded.
    std::vector<const AdMonitorClass*> order;
    auto collect = [&](bool AdMonitorClass::*serves) {
        for (const AdMonitorClass& c : classes) {
            if (!(c.*serves)) continue;
            bool seen = false;
            for (const AdMonitorClass* o : order) seen = seen || o == &c;
            if (!seen) order.push_back(&c);
        }
    };
    collect(&AdMonitorClass::interstitial);
    collect(&AdMonitorClass::rewarded);
    collect(&AdMonitorClass::banner);

    AdMonitorSet set;
    for (const AdMonitorClass* c : order) {
        AdMonitorObject object;
        try {
            object = c->create();
        } catch (...) {
            // A monitor that cannot be made is left out; the others serve.
            continue;
        }
        // A face is used only if the class declares the format and the object supplies it, so the
        // sets hold no null monitors.
        if (c->interstitial && object.interstitial) set.interstitial.push_back(object.interstitial);
        if (c->rewarded && object.rewarded) set.rewarded.push_back(object.rewarded);
        if (c->banner && object.banner) set.banner.push_back(object.banner);
    }
    return set;
}

}  // namespace ads::max
