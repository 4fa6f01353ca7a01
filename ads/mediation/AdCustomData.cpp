/*
 * Collects the facts attached to an ad impression and writes them as JSON. Make takes a snapshot
 * from analytics, configuration, clock and application, and ToJson only formats that snapshot, so
 * later changes in the sources do not reach it. Full-screen and banner data share their first four
 * members through WriteCommon, which keeps their names and order the same.
 */
#include "ads/mediation/AdCustomData.h"

#include "ads/mediation/GameClock.h"
#include "eng/app/Application.h"
#include "sdk/core/Analytics.h"
#include "sdk/variables/Config.h"

namespace ads::max {

namespace {

eng::Json OrNull(const std::optional<std::string>& value) { return value ? eng::Json(*value) : eng::Json(nullptr); }

void WriteCommon(eng::Json& json, const std::optional<std::string>& placement,
                 const std::optional<std::string>& impression, const std::optional<std::string>& verdex,
                 const std::optional<std::string>& segments) {
    json["placement"] = OrNull(placement);
    json["impression_id"] = OrNull(impression);
    json["verdexid"] = OrNull(verdex);
    json["segment_bit_array"] = OrNull(segments);
}

}  // namespace

// User properties must be written last for their values to win: a property "level" with value "7"
// replaces the number with the text "7".
eng::Json AdCustomData::ToJson() const {
    eng::Json json = eng::Json::object();
    WriteCommon(json, PlacementName, ImpressionId, VerdexId, SegmentBitArray);
    json["total_playtime"] = TotalPlayTime;
    json["level"] = Level;
    json["app_version"] = OrNull(AppVersion);
    // std::map keeps the keys ascending; a user property named like a member replaces that member's value.
    for (const auto& [key, value] : UserProperties) json[key] = value;
    return json;
}

AdCustomData AdCustomData::Make(const std::string& adUnitId, const std::string& placementName) {
    AdCustomData data;
    // An empty placement name is stored as given and written as "", whereas the banner version
    // writes null.
    data.PlacementName = placementName;
    data.ImpressionId = sdk::Analytics::GetCurrentImpressionIdFor(adUnitId);
    data.VerdexId = Orbane::Config::VERDEX_ID().Value();
    data.SegmentBitArray = Orbane::Config::SegmentationIdentifiers().PlayerSegmentsId;
    data.TotalPlayTime = GameClock::UnpausedUnscaledTime();
    // Without a current level the value is 0, so a reader cannot tell that case from a level with
    // id 0.
    data.Level = sdk::Analytics::CurrentLevelId().value_or(0);
    data.AppVersion = eng::Application::version();
    data.UserProperties = sdk::Analytics::GetUserProperties();
    return data;
}

eng::Json BannerCustomData::ToJson() const {
    eng::Json json = eng::Json::object();
    WriteCommon(json, PlacementName, ImpressionId, VerdexId, SegmentBitArray);
    return json;
}

BannerCustomData BannerCustomData::Make(const std::string& adUnitId, const std::string& placementName) {
    BannerCustomData data;
    // Left unset for an empty name, which OrNull then writes as null.
    if (!placementName.empty()) data.PlacementName = placementName;
    data.ImpressionId = sdk::Analytics::GetCurrentImpressionIdFor(adUnitId);
    data.VerdexId = Orbane::Config::VERDEX_ID().Value();
    data.SegmentBitArray = Orbane::Config::SegmentationIdentifiers().PlayerSegmentsId;
    return data;
}

}  // namespace ads::max
