/*
 * Reads optional text members out of JSON objects, with true meaning "no error" and not "found". A
 * caller that must tell an absent member from an empty one has to look for itself, as ReadOptional
 * does.
 */
#include "sdk/variants/AnswerFields.h"

#include <algorithm>

namespace Verdex {

bool ReadText(const eng::Json& obj, const char* key, std::string& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadTexts(const eng::Json& obj, const char* key, std::vector<std::string>& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    const bool texts =
        it->is_array() && std::all_of(it->begin(), it->end(), [](const eng::Json& v) { return v.is_string(); });
    if (!texts) {
        error = std::string("\"") + key + "\" must be an array of texts";
        return false;
    }
    // Cleared only after every element has passed, so a mixed array leaves `out` untouched. An
    // empty array passes too and empties it.
    out.clear();
    for (const auto& v : *it) out.push_back(v.get<std::string>());
    return true;
}

}  // namespace Verdex
