/*
 * Fills a camera shake from JSON, checking types but not ranges.
 */
#include "game/records/CameraShakeProfile.h"

#include "game/records/DesignerFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, CameraShakeProfile& profile, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    DesignerFields fields(json);
    fields.Read("shakeAmplitude", profile.shakeAmplitude);
    fields.Read("shakeFrequency", profile.shakeFrequency);
    fields.Read("shakeDuration", profile.shakeDuration);
    // Set on success too, when it empties the text, so an old message of the caller does not
    // survive.
    error = fields.Errors();
    return fields.Ok();
}

}  // namespace game
