#pragma once

#include <string>
#include <vector>

#include "sdk/variants/AnalyticsEventPredicate.h"

namespace Verdex {

/// The player's segmentation; equal when the three lists are equal in order and the bit arrays are equal.
struct SegmentationInfo {
    std::vector<std::string> VariantIds;
    std::vector<std::string> SegmentNames;
    std::string SegmentBitArray;
    std::vector<AnalyticsEventPredicate> SegmentationEventPredicates;

    bool operator==(const SegmentationInfo&) const = default;
};

}  // namespace Verdex
