#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "eng/trace/Trace.h"
#include "sdk/ads/AdPayloads.h"

namespace ads {

/// Traces one `ad` record of a front end: op, format, placement, unit, then `extra`'s fields. Callers test
/// `eng::Trace::Enabled()` first, so nothing is built while the trace is off.
inline void TraceAd(std::string_view op, std::string_view format, std::string_view placement, std::string_view unit,
                    nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json fields{{"op", op}, {"format", format}, {"placement", placement}, {"unit", unit}};
    for (auto& [key, value] : extra.items()) fields[key] = value;
    eng::Trace::Emit("ad", std::move(fields));
}

inline void TraceAd(std::string_view op, std::string_view format, const sdk::AdInfoPtr& info,
                    nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    TraceAd(op, format, info ? std::string_view(info->PlacementName()) : std::string_view(),
            info ? std::string_view(info->AdUnitId()) : std::string_view(), std::move(extra));
}

}  // namespace ads
