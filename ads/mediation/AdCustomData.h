#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "eng/json/Json.h"

// The custom data attached to an impression: what the mediation service passes on to the ad's reports.
namespace ads::max {

/// A full-screen impression's data: seven members in this order, then the user properties by ascending key.
/// A missing value is written as null.
struct AdCustomData {
    std::optional<std::string> PlacementName;
    std::optional<std::string> ImpressionId;
    std::optional<std::string> VerdexId;
    std::optional<std::string> SegmentBitArray;
    double TotalPlayTime = 0;
    int32_t Level = 0;
    std::optional<std::string> AppVersion;
    std::map<std::string, std::string> UserProperties;

    eng::Json ToJson() const;
    /// The filled record from the sources as they are now.
    static AdCustomData Make(const std::string& adUnitId, const std::string& placementName);
};

/// A banner's data: the first four members of the full-screen data.
struct BannerCustomData {
    std::optional<std::string> PlacementName;
    std::optional<std::string> ImpressionId;
    std::optional<std::string> VerdexId;
    std::optional<std::string> SegmentBitArray;

    eng::Json ToJson() const;
    /// An empty placement name is none.
    static BannerCustomData Make(const std::string& adUnitId, const std::string& placementName);
};

}  // namespace ads::max
