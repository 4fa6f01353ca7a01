#include "sdk/variants/LiveOpsConfigResponse.h"

namespace Verdex {

namespace {

bool Texts(const eng::Json& obj, const char* key, std::vector<std::string>& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" must be an array of texts";
        return false;
    }
    for (const auto& v : *it) {
        if (!v.is_string()) {
            error = std::string("\"") + key + "\" must be an array of texts";
            return false;
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}

bool Text(const eng::Json& obj, const char* key, std::string& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool LiveOpsConfigResponse::FromJson(const eng::Json& json, LiveOpsConfigResponse& out, std::string& error) {
    if (!json.is_object()) {
        error = "the answer must be a JSON object";
        return false;
    }
    LiveOpsConfigResponse response;
    if (!Texts(json, "warnings", response.warnings, error)) return false;
    if (auto c = json.find("config"); c != json.end() && !c->is_null()) {
        if (!c->is_object()) {
            error = "\"config\" must be an object";
            return false;
        }
        LiveOpsConfiguration config;
        if (!Texts(*c, "variant_ids", config.variant_ids, error) || !Text(*c, "config_hash", config.config_hash, error))
            return false;
        if (auto s = c->find("segmentation"); s != c->end() && !s->is_null()) {
            if (!s->is_object()) {
                error = "\"segmentation\" must be an object";
                return false;
            }
            SegmentationConfig segmentation;
            if (!Texts(*s, "segment_names", segmentation.segment_names, error) ||
                !Text(*s, "segment_bit_array", segmentation.segment_bit_array, error) ||
                !Texts(*s, "segmentation_event_names", segmentation.segmentation_event_names, error))
                return false;
            config.segmentation = std::move(segmentation);
        }
        if (auto conf = c->find("conf"); conf != c->end() && !conf->is_null()) {
            if (!conf->is_object()) {
                error = "\"conf\" must be an object";
                return false;
            }
            config.conf = *conf;
        }
        response.config = std::move(config);
    }
    out = std::move(response);
    return true;
}

}  // namespace Verdex
