/*
 * Classifies ads by format and placement, with numbers that AdInfo's hash mixes in.
 */
#pragma once

#include <string_view>

namespace sdk {

enum class AdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};
// Zero is HighValue, so AdPlacementType{} isn't Default.
enum class AdPlacementType { HighValue = 0, Default = 1, User = 2 };

std::string_view AdTypeName(AdType type);
std::string_view AdPlacementTypeName(AdPlacementType type);

}  // namespace sdk
