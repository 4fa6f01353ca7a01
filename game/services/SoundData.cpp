/*
 * Reads a sound table file into a SoundDataList, stopping at the first entry that fails.
 */
#include "game/services/SoundData.h"

#include "game/records/RecordFields.h"

namespace game {

namespace {

bool ReadEntry(const eng::Json& json, SoundData& entry, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    // The checks short-circuit, so the error is that of the first failing field. NewClip alone
    // uses the optional read.
    if (!ReadRequiredEnumField(json, "SoundContext", entry.SoundContext, error) ||
        !ReadRequiredEnumField(json, "SoundType", entry.SoundType, error) ||
        !eng::ReadRequiredField(json, "Clip", entry.Clip.name, error) ||
        !eng::ReadField(json, "NewClip", entry.NewClip.name, error))
        return false;
    // A present but empty Clip is refused too, so each entry that is read has a clip to fall back
    // on.
    if (!entry.Clip) {
        error = FieldError("Clip", "is empty");
        return false;
    }
    return true;
}

}  // namespace

bool ReadAsset(const eng::Json& json, SoundDataList& list, std::string& error) {
    if (!json.is_object() || !json.contains("Sounds") || !json["Sounds"].is_array()) {
        error = "expected an object with a list \"Sounds\"";
        return false;
    }
    const eng::Json& sounds = json["Sounds"];
    for (size_t i = 0; i < sounds.size(); ++i) {
        SoundData entry;
        std::string entryError;
        if (!ReadEntry(sounds[i], entry, entryError)) {
            // If the third entry is a number, the error is "Sounds[2]: expected an object", and
            // the first two entries stay in the list.
            error = "Sounds[" + std::to_string(i) + "]: " + entryError;
            return false;
        }
        list.Sounds.push_back(std::move(entry));
    }
    return true;
}

}  // namespace game
