/*
 * Turns an answer into its stored JSON form and back. Writing puts out all six keys, with null for
 * what is absent, so the stored object has the same shape for each answer. Reading checks the
 * kinds of the members and collects them in a local value, which reaches the caller only when the
 * whole object has passed.
 */
#include "sdk/variants/VerdexResponseData.h"

#include "sdk/variants/AnswerFields.h"

namespace Verdex {

namespace {

// Keeps none and empty apart: no list becomes null, while a list without entries becomes [].
eng::Json Texts(const std::optional<std::vector<std::string>>& list) {
    if (!list) return nullptr;
    eng::Json out = eng::Json::array();
    for (const auto& s : *list) out.push_back(s);
    return out;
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
    if (!ReadOptional(json, "VariantIds", data.VariantIds, error) ||
        !ReadOptional(json, "SegmentNames", data.SegmentNames, error) ||
        !ReadOptional(json, "SegmentBitArray", data.SegmentBitArray, error) ||
        !ReadOptional(json, "ConfigHash", data.ConfigHash, error))
        return false;
    // A missing or null member leaves the predicates as none, whereas [] gives a list that is
    // present but empty.
    if (auto it = json.find("SegmentationEventPredicates"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "\"SegmentationEventPredicates\" must be an array";
            return false;
        }
        std::vector<AnalyticsEventPredicate> predicates;
        for (const auto& p : *it) {
            // The null default makes a missing key fail the same text check as a wrong kind, so
            // {"eventName": "a"} alone is refused. One bad entry refuses the whole answer.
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
    // Reached only after all checks, so a false return leaves the caller's `out` untouched.
    out = std::move(data);
    return true;
}

}  // namespace Verdex
