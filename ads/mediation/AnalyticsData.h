#pragma once

#include <optional>
#include <string>

#include "eng/json/Json.h"
#include "sdk/core/AdType.h"

namespace ads::max {

/// One remembered ad fact: a clicked flag in memory, or the saved record of an ad on screen.
struct AnalyticsData {
    sdk::AdType AdType = sdk::AdType::Undefined;
    /// The ad unit id.
    std::string PlacementId;
    bool WasClicked = false;
    /// UTC, ISO 8601 ("2026-06-15T12:00:00Z").
    std::string Timestamp;

    /// {"AdType": n, "PlacementId": ..., "WasClicked": ..., "Timestamp": ...}.
    eng::Json ToJson() const;
    /// None when `json` is not such an object.
    static std::optional<AnalyticsData> FromJson(const eng::Json& json);
    /// The current world's wall clock as UTC ISO 8601 text.
    static std::string NowUtc();
};

}  // namespace ads::max
