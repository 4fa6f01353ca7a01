#pragma once

#include <optional>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "sdk/variants/AnalyticsEventPredicate.h"

namespace Verdex {

/// One answer as the client keeps and caches it. Absent values are none (written as JSON null).
struct VerdexResponseData {
    std::optional<std::vector<std::string>> VariantIds;
    std::optional<std::vector<std::string>> SegmentNames;
    std::optional<std::string> SegmentBitArray;
    std::optional<std::vector<AnalyticsEventPredicate>> SegmentationEventPredicates;
    std::optional<std::string> ConfigHash;
    /// A JSON object, or null.
    eng::Json Config;

    /// The stored form: {"VariantIds", "SegmentNames", "SegmentBitArray", "SegmentationEventPredicates"
    /// ([{"eventName", "categoryName"}]), "ConfigHash", "Config"}.
    eng::Json ToJson() const;
    /// Reads the stored form; false with `error` when a member has the wrong kind. Missing members are none.
    static bool FromJson(const eng::Json& json, VerdexResponseData& out, std::string& error);
};

}  // namespace Verdex
