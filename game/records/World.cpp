/*
 * Reads one world's fog colour and skybox material from JSON, refusing the record with a message
 * at the first problem.
 */
#include "game/records/World.h"

#include "game/records/RecordFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, World& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    std::string fog;
    // The `||` stops at the first failure, so without a fog colour the skybox is not read.
    // SkyboxMat is written straight into the record, which may thus be partly filled when this
    // returns false.
    if (!eng::ReadRequiredField(json, "FogColor", fog, error) ||
        !eng::ReadRequiredField(json, "SkyboxMat", record.SkyboxMat, error))
        return false;
    const std::optional<eng::Color> color = eng::Color::FromHex(fog);
    if (!color) {
        error = FieldError("FogColor", "\"" + fog + "\" is not a colour written #RRGGBB or #RRGGBBAA");
        return false;
    }
    if (record.SkyboxMat.empty()) {
        error = FieldError("SkyboxMat", "names no material");
        return false;
    }
    record.FogColor = *color;
    return true;
}

}  // namespace game
