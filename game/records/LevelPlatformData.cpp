/*
 * Turns one platform catalogue entry into a LevelPlatformData, stopping at the first field that is
 * missing, of the wrong kind or out of range.
 */
#include "game/records/LevelPlatformData.h"

#include "game/records/RecordFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, LevelPlatformData& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    if (!eng::ReadRequiredField(json, "index", record.index, error) ||
        !eng::ReadRequiredField(json, "template", record.templateName, error))
        return false;
    // Both ends are allowed: 0 and 99 pass, -1 and 100 fail.
    if (record.index < 0 || record.index > 99) {
        error = FieldError("index", std::to_string(record.index) + " is outside 0 to 99");
        return false;
    }
    if (record.templateName.empty()) {
        error = FieldError("template", "names no template");
        return false;
    }
    return true;
}

}  // namespace game
