/*
 * Finds how long a clip lasts, from its own length, a positive one in a record of the same name,
 * or the default, and reads that length from JSON.
 */
#include "eng/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "eng/World.h"

namespace eng {

float AudioClip::Length() const {
    if (length > 0.0f) return length;
    if (!name.empty() && World::HasCurrent())
        for (const auto& record : World::Current().Assets().LoadAll<AudioClip>("AudioClips"))
            if (record->name == name && record->length > 0.0f) return record->length;
    return kDefaultLength;
}

bool ReadAsset(const nlohmann::ordered_json& json, AudioClip& clip, std::string& error) {
    if (!json.is_object() || !json.contains("length") || !json.at("length").is_number()) {
        error = "an audio clip needs a numeric \"length\"";
        return false;
    }
    clip.length = json.at("length").get<float>();
    // Written as a negation so that NaN is refused too; zero passes and makes Length() search.
    if (!(clip.length >= 0.0f)) {
        error = "an audio clip's length cannot be negative";
        return false;
    }
    return true;
}

}  // namespace eng
