#pragma once

#include <cstdint>
#include <string>

namespace QuorlVantleProxy {

// Twins of the SDK core's enumerations: the same values in the same order, passed across by number, so the meta
// packages need nothing of the SDK core.
enum class AdType : int32_t { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AdPlacementType : int32_t { HighValue, Default, User };
enum class BannerSize : int32_t { BANNER, LARGE, RECTANGLE, SMART };
enum class BannerPosition : int32_t { TOP, BOTTOM };
enum class ErrorSeverity : int32_t { Undefined, Debug, Info, Warning, Error, Critical };
enum class ProgressionStatus : int32_t { Undefined, Start, Complete, Fail };
enum class ResourceFlowType : int32_t { Undefined, Source, Sink };
enum class AdAction : int32_t { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };

/// An ad as the packages see it; read-only.
class AdInfo {
public:
    AdInfo(std::string placementId, QuorlVantleProxy::AdType adType, QuorlVantleProxy::AdPlacementType placementType)
        : PlacementId(std::move(placementId)), AdType(adType), AdPlacementType(placementType) {}
    const std::string PlacementId;
    const QuorlVantleProxy::AdType AdType;
    const QuorlVantleProxy::AdPlacementType AdPlacementType;
};

class VideoAdReward {
public:
    VideoAdReward(std::string placement, std::string name, int32_t amount)
        : rewardName(std::move(name)), rewardAmount(amount), placementName(std::move(placement)) {}
    std::string rewardName;
    int32_t rewardAmount;
    std::string placementName;
};

/// The same fields, types and order as the SDK core's record ("AdPlacamentName" spelled so).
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

}  // namespace QuorlVantleProxy
