#pragma once

#include <optional>
#include <string>
#include <vector>

#include "eng/json/Json.h"

namespace Verdex {

/// "segmentation" of an answer.
struct SegmentationConfig {
    std::vector<std::string> segment_names;
    std::string segment_bit_array;
    std::vector<std::string> segmentation_event_names;
};

/// "config" of an answer.
struct LiveOpsConfiguration {
    std::vector<std::string> variant_ids;
    std::optional<SegmentationConfig> segmentation;
    std::string config_hash;
    /// The final parameter values: a JSON object, or null when absent.
    eng::Json conf;
};

/// A successful answer of the live-ops endpoint.
struct LiveOpsConfigResponse {
    std::vector<std::string> warnings;
    std::optional<LiveOpsConfiguration> config;

    /// Reads an answer; false with `error` when a member has the wrong kind. Missing members are empty.
    static bool FromJson(const eng::Json& json, LiveOpsConfigResponse& out, std::string& error);
};

}  // namespace Verdex
