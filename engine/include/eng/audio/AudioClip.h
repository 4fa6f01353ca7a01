#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include "eng/assets/Assets.h"

namespace eng {

/// An audio asset, known by name; an empty name is no clip.
struct AudioClip {
    /// Seconds a clip plays when neither the clip nor the designer data gives a length.
    static constexpr float kDefaultLength = 1.0f;

    std::string name;
    /// Seconds; 0 takes the length from the "AudioClips" data folder (record `<name>.json`), else the default.
    float length = 0.0f;

    /// Whether this names a clip.
    explicit operator bool() const { return !name.empty(); }
    /// Clips are the same asset when their names are.
    bool operator==(const AudioClip& other) const { return name == other.name; }
    /// The seconds the clip plays at pitch 1.
    float Length() const;
};

/// Reads {"length": seconds} (the name is the record's file name); a negative or missing length does not read.
bool ReadAsset(const nlohmann::ordered_json& json, AudioClip& clip, std::string& error);

// Named after its file.
template <>
inline constexpr bool kNamedByFile<AudioClip> = true;

}  // namespace eng
