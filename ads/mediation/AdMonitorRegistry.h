#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/monitors/AdMonitors.h"

// The mediation providers' monitors: the monitor classes in the order the type scan meets them, each created
// once, and per format the ones that serve it.
namespace ads::max {

/// One created monitor: its face per format it serves (null for the others), all sharing one object.
struct AdMonitorObject {
    InterstitialAdMonitorPtr interstitial;
    RewardedAdMonitorPtr rewarded;
    BannerAdMonitorPtr banner;
};

/// A monitor class: the formats it serves and how to create it (a creation that throws drops the class).
struct AdMonitorClass {
    std::string name;
    bool interstitial = false;
    bool rewarded = false;
    bool banner = false;
    std::function<AdMonitorObject()> create;
};

/// The monitors of each format, in bundle order.
struct AdMonitorSet {
    std::vector<InterstitialAdMonitorPtr> interstitial;
    std::vector<RewardedAdMonitorPtr> rewarded;
    std::vector<BannerAdMonitorPtr> banner;
};

/// This program's monitor classes in type-scan order.
std::vector<AdMonitorClass> AdMonitorClasses();

/// Orders the classes as the scan does (for the interstitial, then the rewarded, then the banner format, every
/// class serving it, each class kept at its first occurrence), creates each once and hands each format the
/// objects that serve it in that order.
AdMonitorSet CreateAdMonitors(const std::vector<AdMonitorClass>& classes);

}  // namespace ads::max
