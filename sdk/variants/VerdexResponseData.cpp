#include "sdk/variants/VerdexResponseData.h"

namespace Verdex {

namespace {

eng::Json Texts(const std::optional<std::vector<std::string>>& list) {
    if (!list) return nullptr;
    eng::Json out = eng::Json::array();
    for (const auto& s : *list) out.push_back(s);
    return out;
}

bool ReadTexts(const eng::Json& json, const char* key, std::optional<std::vector<std::string>>& out,
               std::string& error) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" must be an array of texts";
        return false;
    }
    std::vector<std::string> list;
    for (const auto& v : *it) {
        if (!v.is_string()) {
            error = std::string("\"") + key + "\" must be an array of texts";
            return false;
        }
        list.push_back(v.get<std::string>());
    }
    out = std::move(list);
    return true;
}

bool ReadText(const eng::Json& json, const char* key, std::optional<std::string>& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

eng::Json VerdexResponseData::ToJson() const {
    eng::Json predicates = nullptr;
    if (SegmentationEventPredicates) {
        predicates = eng::Json::array();
        for (const auto& p : *SegmentationEventPredicates)
            predicates.push_back({{"eventName", p.eventName}, {"categoryName", p.categoryName}});
    }
    return eng::Json{{"VariantIds", Texts(VariantIds)},
                     {"SegmentNames", Texts(SegmentNames)},
                     {"SegmentBitArray", SegmentBitArray ? eng::Json(*SegmentBitArray) : eng::Json(nullptr)},
                     {"SegmentationEventPredicates", predicates},
                     {"ConfigHash", ConfigHash ? eng::Json(*ConfigHash) : eng::Json(nullptr)},
                     {"Config", Config.is_object() ? Config : eng::Json(nullptr)}};
}

bool VerdexResponseData::FromJson(const eng::Json& json, VerdexResponseData& out, std::string& error) {
    if (!json.is_object()) {
        error = "the answer must be a JSON object";
        return false;
    }
    VerdexResponseData data;
    if (!ReadTexts(json, "VariantIds", data.VariantIds, error) ||
        !ReadTexts(json, "SegmentNames", data.SegmentNames, error) ||
        !ReadText(json, "SegmentBitArray", data.SegmentBitArray, error) ||
        !ReadText(json, "ConfigHash", data.ConfigHash, error))
        return false;
    if (auto it = json.find("SegmentationEventPredicates"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "\"SegmentationEventPredicates\" must be an array";
            return false;
        }
        std::vector<AnalyticsEventPredicate> predicates;
        for (const auto& p : *it) {
            if (!p.is_object() || !p.value("eventName", eng::Json()).is_string() ||
                !p.value("categoryName", eng::Json()).is_string()) {
                error = "every segmentation event predicate needs a text \"eventName\" and \"categoryName\"";
                return false;
            }
            predicates.push_back({p["eventName"].get<std::string>(), p["categoryName"].get<std::string>()});
        }
        data.SegmentationEventPredicates = std::move(predicates);
    }
    if (auto it = json.find("Config"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) {
            error = "\"Config\" must be an object";
            return false;
        }
        data.Config = *it;
    }
    out = std::move(data);
    return true;
}

}  // namespace Verdex
