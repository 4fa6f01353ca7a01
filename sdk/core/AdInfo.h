#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "sdk/ads/AdPayloads.h"
#include "sdk/core/AdType.h"

namespace sdk {

/// An ad as the game's ad events describe it; a small value compared over all fields.
struct AdInfo {
    AdInfo() = default;
    AdInfo(std::string placementId, sdk::AdType adType, sdk::AdPlacementType adPlacementType)
        : PlacementId(std::move(placementId)), AdType(adType), AdPlacementType(adPlacementType) {}
    /// An ads-layer ad: its ad unit becomes the placement id, the placement type is `Default`.
    AdInfo(const IAdInfo& adInfo, sdk::AdType adType)
        : AdInfo(adInfo.AdUnitId(), adType, sdk::AdPlacementType::Default) {
        ClosedByTimeOut = adInfo.ClosedByTimeOut();
    }

    std::string PlacementId;
    sdk::AdType AdType = sdk::AdType::Undefined;
    sdk::AdPlacementType AdPlacementType = sdk::AdPlacementType::Default;
    /// On a close: the ads layer ended the show by its close time-out; the reward may still come.
    bool ClosedByTimeOut = false;

    bool operator==(const AdInfo&) const = default;
    /// "[placement - ad type - placement type]".
    std::string ToString() const;
};

}  // namespace sdk

template <>
struct std::hash<sdk::AdInfo> {
    size_t operator()(const sdk::AdInfo& info) const noexcept {
        size_t h = std::hash<std::string>{}(info.PlacementId);
        h = h * 31 + static_cast<size_t>(info.AdType);
        return h * 31 + static_cast<size_t>(info.AdPlacementType);
    }
};
