/*
 * Converts one ad record to JSON and back, and supplies the UTC text used for its timestamp.
 * ToJson stores the ad type as its integer value, which FromJson casts back, so renumbering the
 * enum would change the meaning of saved records.
 */
#include "ads/mediation/AnalyticsData.h"

#include "eng/World.h"

namespace ads::max {

eng::Json AnalyticsData::ToJson() const {
    return eng::Json{{"AdType", static_cast<int>(AdType)},
                     {"PlacementId", PlacementId},
                     {"WasClicked", WasClicked},
                     {"Timestamp", Timestamp}};
}

std::optional<AnalyticsData> AnalyticsData::FromJson(const eng::Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto type = json.find("AdType");
    const auto placement = json.find("PlacementId");
    if (type == json.end() || !type->is_number_integer() || placement == json.end() || !placement->is_string())
        return std::nullopt;
    AnalyticsData data;
    data.AdType = static_cast<sdk::AdType>(type->get<int>());
    data.PlacementId = placement->get<std::string>();
    // Unlike the two fields above, these are optional: {"AdType": 1, "PlacementId": "u"} still
    // gives a record, with WasClicked false and Timestamp empty.
    if (auto it = json.find("WasClicked"); it != json.end() && it->is_boolean()) data.WasClicked = it->get<bool>();
    if (auto it = json.find("Timestamp"); it != json.end() && it->is_string()) data.Timestamp = it->get<std::string>();
    return data;
}

std::string AnalyticsData::NowUtc() {
    // The world's wall clock is kept in UTC (the analytics' Unix seconds read it the same way).
    return eng::World::Current().Time().Now().ToIso() + "Z";
}

}  // namespace ads::max
