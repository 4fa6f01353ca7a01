#pragma once

#include <string>

namespace sdk {

/// The revenue of one ad impression, filled field by field by the ads layer.
class AdRevenueData {
public:
    std::string AdPlatform;
    std::string Currency;
    double Revenue = 0;
    std::string NetworkName;
    std::string AdType;
    std::string AdGroupType;
    std::string ImpressionId;
    std::string AdPlacamentName;
    std::string AdUnitId;
    std::string AdUnitName;
    std::string AdGroupId;
    std::string AdGroupName;
    std::string AdGroupPriority;
    std::string Precision;
    std::string PlacementId;
};

}  // namespace sdk
