/*
 * Reads the designer values that need more than a plain field read: colours, gradients and curves.
 * An absent field returns silently. A list is built in a local object that replaces the caller's
 * value only when each key is good, so one bad key refuses the whole list and the old value stays.
 */
#include "game/records/DesignerFields.h"

#include <limits>
#include <optional>

namespace game {

namespace {

// Writes to the output only on success, which is what lets ReadColor keep the old colour.
bool ParseColor(const eng::Json& value, eng::Color& out) {
    if (!value.is_string()) return false;
    auto color = eng::Color::FromHex(value.get<std::string>());
    if (!color) return false;
    out = *color;
    return true;
}

// An optional slope of a curve key: absent leaves none; a number, or "inf" / "-inf" for a step.
bool ReadTangent(const eng::Json& key, const char* field, std::optional<float>& out) {
    auto it = key.find(field);
    if (it == key.end()) return true;
    if (it->is_number()) {
        out = it->get<float>();
        return true;
    }
    // JSON has no number for infinity, so a step is written as a string.
    if (it->is_string() && (*it == "inf" || *it == "-inf")) {
        out = *it == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        return true;
    }
    return false;
}

}  // namespace

void DesignerFields::ReadColor(std::string_view field, eng::Color& out) {
    auto it = json_.find(field);
    if (it == json_.end()) return;
    if (!ParseColor(*it, out)) Add("field '" + std::string(field) + "': expected a colour \"#RRGGBB[AA]\"");
}

void DesignerFields::ReadGradient(std::string_view field, eng::Gradient& out) {
    auto it = json_.find(field);
    if (it == json_.end()) return;
    eng::Gradient read;
    // An empty list passes and replaces the old value with a gradient without keys.
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        const eng::Json& key = (*it)[i];
        eng::Gradient::Key k;
        std::string error;
        // The order matters: the object test comes before the field reads, and the test for
        // "color" before the lookup, which cannot add a missing entry to a const object.
        ok = key.is_object() && eng::ReadRequiredField(key, "time", k.time, error) && key.contains("color") &&
             ParseColor(key["color"], k.color);
        // A bad key is added as well, but the loop then ends and the local list is dropped.
        read.keys.push_back(k);
    }
    if (ok)
        out = std::move(read);
    else
        Add("field '" + std::string(field) + "': expected a list of {\"time\", \"color\"} keys");
}

void DesignerFields::ReadCurve(std::string_view field, eng::AnimationCurve& out) {
    auto it = json_.find(field);
    if (it == json_.end()) return;
    eng::AnimationCurve read;
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        const eng::Json& key = (*it)[i];
        eng::AnimationCurve::Key k;
        std::string error;
        // Time and value are required; a slope spoils the key only when it is present and is
        // neither a number nor one of the two infinity strings.
        ok = key.is_object() && eng::ReadRequiredField(key, "time", k.time, error) &&
             eng::ReadRequiredField(key, "value", k.value, error) && ReadTangent(key, "inTangent", k.inTangent) &&
             ReadTangent(key, "outTangent", k.outTangent);
        read.keys.push_back(k);
    }
    if (ok)
        out = std::move(read);
    else
        Add("field '" + std::string(field) +
            "': expected a list of {\"time\", \"value\"} keys, with optional numeric \"inTangent\" and \"outTangent\"");
}

}  // namespace game
