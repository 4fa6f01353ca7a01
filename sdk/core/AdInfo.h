#pragma once

#include <string>

#include "sdk/core/AdType.h"

namespace sdk {

/// An ad as the game's ad events describe it; a small value compared over all fields.
struct AdInfo {
    AdInfo() = default;
    AdInfo(std::string placementId, sdk::AdType adType, sdk::AdPlacementType adPlacementType)
        : PlacementId(std::move(placementId)), AdType(adType), AdPlacementType(adPlacementType) {}

    std::string PlacementId;
    sdk::AdType AdType = sdk::AdType::Undefined;
    sdk::AdPlacementType AdPlacementType = sdk::AdPlacementType::Default;

    bool operator==(const AdInfo&) const = default;
    /// "[placement - ad type - placement type]".
    std::string ToString() const;
};

}  // namespace sdk
