/*
 * Reads a level layout into a shared, read-only list of objects. ReadAsset walks the
 * "CommonObjects" array, builds each object with ReadVector for its three optional vectors, and
 * hands the list to the record only after every entry has passed.
 */
#include "game/records/LevelDefinition.h"

#include <cmath>

#include "game/records/RecordFields.h"

namespace game {

namespace {

// An optional [x, y, z] of finite numbers.
bool ReadVector(const eng::Json& object, const char* field, eng::Vector3& out, std::string& error) {
    std::vector<float> values;
    if (!eng::ReadField(object, field, values, error)) return false;
    // A missing vector leaves `out` at its default, such as a scale of 1, 1, 1. The test comes
    // before the size check so that an empty array in the record still fails as zero numbers.
    if (!object.contains(field)) return true;
    if (values.size() != 3) {
        error = FieldError(field, "expected three numbers, got " + std::to_string(values.size()));
        return false;
    }
    for (const float v : values)
        if (!std::isfinite(v)) {
            error = FieldError(field, "holds a number that is not finite");
            return false;
        }
    out = {values[0], values[1], values[2]};
    return true;
}

}  // namespace

bool ReadAsset(const eng::Json& json, LevelDefinition& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    const auto list = json.find("CommonObjects");
    if (list == json.end()) {
        error = "missing field 'CommonObjects'";
        return false;
    }
    if (!list->is_array()) {
        error = FieldError("CommonObjects", "expected an array");
        return false;
    }
    // The list is built aside, so a failure at any entry leaves the record's current objects
    // untouched.
    auto objects = std::make_shared<std::vector<SpawnableObjectData>>();
    objects->reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const eng::Json& entry = (*list)[i];
        const std::string where = "CommonObjects[" + std::to_string(i) + "]: ";
        SpawnableObjectData object;
        if (!entry.is_object()) {
            error = where + "expected an object";
            return false;
        }
        if (!eng::ReadRequiredField(entry, "template", object.templateName, error) ||
            !ReadVector(entry, "Position", object.Position, error) ||
            !ReadVector(entry, "EulerAngles", object.EulerAngles, error) ||
            !ReadVector(entry, "Scale", object.Scale, error)) {
            // Puts the entry in front of the field's message, as in "CommonObjects[2]: field
            // 'Scale': expected three numbers, got 2".
            error = where + error;
            return false;
        }
        if (object.templateName.empty()) {
            error = where + FieldError("template", "names no template");
            return false;
        }
        objects->push_back(std::move(object));
    }
    // This replaces the pointer, not the contents, so a definition that shares the old list
    // through SaveValues keeps it.
    record.CommonObjects = std::move(objects);
    return true;
}

}  // namespace game
