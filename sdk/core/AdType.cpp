/*
 * Maps the two ad enums to fixed names, which AdInfo::ToString puts in its text. The views point
 * at string literals, so they stay valid.
 */
#include "sdk/core/AdType.h"

namespace sdk {

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Undefined:
            return "Undefined";
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    // Reached by a number cast to AdType that no case lists, such as 9.
    return "Undefined";
}

std::string_view AdPlacementTypeName(AdPlacementType type) {
    switch (type) {
        case AdPlacementType::HighValue:
            return "HighValue";
        case AdPlacementType::Default:
            return "Default";
        case AdPlacementType::User:
            return "User";
    }
    // An unlisted number reads the same as a real Default.
    return "Default";
}

}  // namespace sdk
