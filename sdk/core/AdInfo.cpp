/*
 * Formats an ad as text like "[x - Banner - Default]", leaving out ClosedByTimeOut.
 */
#include "sdk/core/AdInfo.h"

namespace sdk {

std::string AdInfo::ToString() const {
    return "[" + PlacementId + " - " + std::string(AdTypeName(AdType)) + " - " +
           std::string(AdPlacementTypeName(AdPlacementType)) + "]";
}

}  // namespace sdk
