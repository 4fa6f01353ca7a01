/*
 * Checks and reads a configuration answer from the outside in: the answer, its "config", then
 * "segmentation" and "conf". Each level is built in a local value and moved outwards once
 * complete, so a failure at any depth leaves `out` as it was.
 */
#include "sdk/variants/LiveOpsConfigResponse.h"

#include "sdk/variants/AnswerFields.h"

namespace Verdex {

bool LiveOpsConfigResponse::FromJson(const eng::Json& json, LiveOpsConfigResponse& out, std::string& error) {
    if (!json.is_object()) {
        error = "the answer must be a JSON object";
        return false;
    }
    LiveOpsConfigResponse response;
    if (!ReadTexts(json, "warnings", response.warnings, error)) return false;
    // An absent or null "config" is valid and leaves the optional empty, which VerdexClient
    // answers with its last known answer. An empty object instead gives a present configuration
    // with empty lists.
    if (auto c = json.find("config"); c != json.end() && !c->is_null()) {
        if (!c->is_object()) {
            error = "\"config\" must be an object";
            return false;
        }
        LiveOpsConfiguration config;
        if (!ReadTexts(*c, "variant_ids", config.variant_ids, error) ||
            !ReadText(*c, "config_hash", config.config_hash, error))
            return false;
        if (auto s = c->find("segmentation"); s != c->end() && !s->is_null()) {
            if (!s->is_object()) {
                error = "\"segmentation\" must be an object";
                return false;
            }
            SegmentationConfig segmentation;
            if (!ReadTexts(*s, "segment_names", segmentation.segment_names, error) ||
                !ReadText(*s, "segment_bit_array", segmentation.segment_bit_array, error) ||
                !ReadTexts(*s, "segmentation_event_names", segmentation.segmentation_event_names, error))
                return false;
            config.segmentation = std::move(segmentation);
        }
        if (auto conf = c->find("conf"); conf != c->end() && !conf->is_null()) {
            if (!conf->is_object()) {
                error = "\"conf\" must be an object";
                return false;
            }
            // Copied whole, without a check of the values inside. When absent it stays null, which
            // VerdexClient::Fetch takes as "keep the previous parameters".
            config.conf = *conf;
        }
        response.config = std::move(config);
    }
    out = std::move(response);
    return true;
}

}  // namespace Verdex
